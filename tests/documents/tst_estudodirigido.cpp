// The guided-study sheet: the classes offered (a teacher: only his), the subjects by sequence
// in bands of ten, a class without curriculum followed by the next, and Esc on a preview
// stopping the classes still to show.
#include "../grades/ApoioNotas.h"
#include "ApoioImpressao.h"
#include "EstudoDirigido.h"
#include "Mensagens.h"
#include "Relatorio.h"

#include <QApplication>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <memory>

using namespace ApoioNotas;

namespace {

// Answers every modal preview that opens: notes its class, closes the first `comEsc` of them
// with Esc and the others with their close box.
class Previas : public QObject
{
public:
    explicit Previas(int comEsc) : m_comEsc(comEsc)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *d = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
            if (!d || d == m_ultima)
                return;
            m_ultima = d;
            titulos << d->windowTitle();
            if (m_comEsc-- > 0)
                QTest::keyClick(d, Qt::Key_Escape);
            else
                d->close();
        });
        m_timer.start(20);
    }
    QStringList titulos;

private:
    int m_comEsc;
    QTimer m_timer;
    QPrintPreviewDialog *m_ultima = nullptr;
};

} // namespace

class TesteEstudoDirigido : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void folhaEmBandas();
    void janela();
    void professor();

private:
    std::unique_ptr<BancoTeste> m_banco;
};

void TesteEstudoDirigido::initTestCase() { m_banco = std::make_unique<BancoTeste>(); }

void TesteEstudoDirigido::init()
{
    Contexto().reinicia();
    Contexto().AnoBase = 2023;
    for (const char *t :
         {"taluno", "tturma", "tturmaano", "tdisciplina", "tmatricula1", "titemturma", "tprofessorturmas"})
        QVERIFY(m_banco->exec(QStringLiteral("delete from %1").arg(QLatin1String(t))));
    QVERIFY(escola(*m_banco));
    QStringList disciplinas, curriculo;
    // twelve subjects S01..S12 whose sequence runs backwards; 1º ANO A has all twelve,
    // 2º ANO B none, 3º ANO C one
    for (int i = 1; i <= 12; ++i) {
        const QString c = QStringLiteral("S%1").arg(i, 2, 10, QChar(u'0'));
        disciplinas << QStringLiteral("('%1', 'DISCIPLINA %2', 'AB%2', 'S', '%3')").arg(c).arg(i).arg(QChar(u'Z' - i));
        curriculo << QStringLiteral("(%1, '000001', '%2')").arg(i).arg(c);
    }
    curriculo << QStringLiteral("(20, '000003', 'S01')");
    QVERIFY(executa(*m_banco, {"delete from tdisciplina",
                               "insert into tdisciplina (Codigo, Disciplina, Abreviatura, Reprova, Sequencia) values "
                                   + disciplinas.join(u','),
                               "insert into titemturma (Codigo, Turma, Disciplina) values " + curriculo.join(u','),
                               "insert into tturma (Codigo, Descricao) values ('000003', '3º ANO C')",
                               "insert into tturmaano (ano, turma, turno) values (2023, '000003', 'Noite')"}));
    QVERIFY(matricula(*m_banco, "000002", "000001"));
    QVERIFY(matricula(*m_banco, "000001", "000001"));
    QVERIFY(matricula(*m_banco, "000003", "000003"));
}

void TesteEstudoDirigido::folhaEmBandas()
{
    QString erro;
    const QStringList abrev = EstudoDirigido::abreviaturas(m_banco->db(), "000001", &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QCOMPARE(abrev.first(), QStringLiteral("AB12")); // by sequence
    QCOMPARE(abrev.size(), 12);
    auto lote =
        EstudoDirigido::folha("1º ANO A", 2023, abrev, EstudoDirigido::alunos(m_banco->db(), "000001", 2023, &erro));
    QCOMPARE(lote->documentos(), 2);
    const auto itens = lote->itens();
    QCOMPARE(ApoioImpressao::textosNoDocumento(itens, "lbTitulo"), QStringList{"ESTUDO DIRIGIDO - CADERNO"});
    QCOMPARE(ApoioImpressao::textosNoDocumento(itens, "ppLabel3"), QStringList{"2023"});
    QCOMPARE(ApoioImpressao::textosNoDocumento(itens, "ppLabel38"), QStringList{"1º ANO A"});
    QCOMPARE(ApoioImpressao::textosNoDocumento(itens, "lbPagina"), QStringList{"Página 1 de 1"});
    QStringList d;
    for (int c = 1; c <= 10; ++c)
        d << ApoioImpressao::textosNoDocumento(itens, QStringLiteral("d%1").arg(c)).value(0);
    QCOMPARE(d, QStringList({"AB12", "AB11", "AB10", "AB9", "AB8", "AB7", "AB6", "AB5", "AB4", "AB3"}));
    QCOMPARE(ApoioImpressao::textosNoDocumento(itens, "Aluno"), QStringList({"ANA", "BRUNO"}));
    // the two last subjects on a further band with the same students
    QCOMPARE(ApoioImpressao::textosNoDocumento(itens, "d1", 1), QStringList{"AB2"});
    QCOMPARE(ApoioImpressao::textosNoDocumento(itens, "d2", 1), QStringList{"AB1"});
    QCOMPARE(ApoioImpressao::textosNoDocumento(itens, "d3", 1), QStringList{""});
    QCOMPARE(ApoioImpressao::textosNoDocumento(itens, "Aluno", 1), QStringList({"ANA", "BRUNO"}));
    QCOMPARE(ApoioImpressao::textosNoDocumento(itens, "lbPagina", 1), QStringList{"Página 1 de 1"});

    // no student: the header alone
    auto vazia = EstudoDirigido::folha("3º ANO C", 2023, {"AB1"}, {});
    QCOMPARE(ApoioImpressao::textosNoDocumento(vazia->itens(), "ppLabel38"), QStringList{"3º ANO C"});
}

void TesteEstudoDirigido::janela()
{
    TF_EstudoDirigido w(nullptr, m_banco->nomeConexao());
    w.show();
    QCOMPARE(w.CheckListBox1->count(), 3);
    Mensagens::Gravador msgs;
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Selecione uma Turma"});
    msgs.limpa();

    // the class without curriculum is told at its turn and the next follows
    for (const char *t : {"000001", "000002", "000003"})
        w.marcaTurma(t);
    {
        Previas previas(0);
        QTest::mouseClick(w.Button1, Qt::LeftButton);
        QCOMPARE(previas.titulos.size(), 2);
        QCOMPARE(msgs.textos(), QStringList{"Grade curricular da turma 2º ANO B não foi montada!"});
    }
    msgs.limpa();

    // Esc on the first of the previews: the others are not shown, and the window says so
    QVERIFY(executa(*m_banco, {"insert into titemturma (Codigo, Turma, Disciplina) values (30, '000002', 'S02')"}));
    {
        Previas previas(1);
        QTest::mouseClick(w.Button1, Qt::LeftButton);
        QCOMPARE(previas.titulos.size(), 1);
        QCOMPARE(msgs.textos(), QStringList{"Impressão interrompida! 2 turma(s) não foram visualizadas."});
    }
    QVERIFY(w.Button1->isEnabled());
}

void TesteEstudoDirigido::professor()
{
    Contexto().TipoUsuario = QStringLiteral("P");
    Contexto().ProfessorVinculado = QStringLiteral("000009");
    QVERIFY(executa(*m_banco, {"insert into tprofessorturmas (CodProfessor, CodTurma, CodDisciplina, ano) values "
                               "('000009', '000003', 'S01', 2023), ('000009', '000001', 'S01', 2022)"}));
    TF_EstudoDirigido w(nullptr, m_banco->nomeConexao());
    w.show();
    QCOMPARE(w.CheckListBox1->count(), 1);
    QCOMPARE(w.CheckListBox1->item(0)->text(), QStringLiteral("3º ANO C"));
}

QTEST_MAIN(TesteEstudoDirigido)
#include "tst_estudodirigido.moc"
