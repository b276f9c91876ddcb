// The final-exam list: who is listed, the marks and their colour, the curriculum's columns in
// the order its rows were made, ten per band with further subjects on a further band, and the
// window's messages.
#include "../grades/ApoioNotas.h"
#include "ApoioConsulta.h"
#include "ApoioImpressao.h"
#include "Mensagens.h"
#include "ProvaFinal.h"
#include "Relatorio.h"

#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QToolButton>
#include <QtTest/QTest>
#include <memory>

using namespace ApoioNotas;

namespace {

const QString ConexaoTeste = QStringLiteral("ADConnection"); // the search dialog reads it too

} // namespace

class TesteProvaFinal : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void listados();
    void bandas();
    void janela();

private:
    std::unique_ptr<BancoTeste> m_banco;
};

void TesteProvaFinal::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    m_banco->outraConexao(ConexaoTeste);
}

void TesteProvaFinal::cleanupTestCase()
{
    delete F_Consulta;
    F_Consulta = nullptr;
    m_banco.reset();
    QSqlDatabase::removeDatabase(ConexaoTeste);
}

void TesteProvaFinal::init()
{
    Contexto().reinicia();
    Contexto().AnoBase = 2023;
    Contexto().MediaAno = 5.0;
    for (const char *t :
         {"taluno", "tturma", "tturmaano", "tdisciplina", "tmatricula1", "titemturma", "tnota", "tempresa"})
        QVERIFY(m_banco->exec(QStringLiteral("delete from %1").arg(QLatin1String(t))));
    QVERIFY(escola(*m_banco));
    QStringList disciplinas, curriculo;
    // eleven subjects D01..D11 whose order of sequence runs backwards; 1º ANO A's curriculum
    // lists them D01..D11, 2º ANO B's the first six
    for (int i = 1; i <= 11; ++i) {
        const QString c = QStringLiteral("D%1").arg(i, 2, 10, QChar(u'0'));
        disciplinas << QStringLiteral("('%1', 'DISCIPLINA %2', 'A%2', 'S', '%3')").arg(c).arg(i).arg(QChar(u'Z' - i));
        curriculo << QStringLiteral("(%1, '000001', '%2')").arg(i).arg(c);
        if (i <= 6)
            curriculo << QStringLiteral("(%1, '000002', '%2')").arg(20 + i).arg(c);
    }
    QVERIFY(
        executa(*m_banco, {"delete from tdisciplina",
                           "insert into tdisciplina (Codigo, Disciplina, Abreviatura, Reprova, Sequencia) values "
                               + disciplinas.join(u','),
                           "insert into titemturma (Codigo, Turma, Disciplina) values " + curriculo.join(u','),
                           "insert into tempresa (Empresa, Cabecalho1, Cabecalho2, Cabecalho3) values "
                           "('ESCOLA', 'PREFEITURA MUNICIPAL', 'SECRETARIA DE EDUCAÇÃO', 'ESCOLA MUNICIPAL TESTE')"}));
    for (const char *a : {"000001", "000002", "000003", "000004"})
        QVERIFY(matricula(*m_banco, a, "000001"));
    QVERIFY(matricula(*m_banco, "000004", "000002"));
    // ANA: 4.9 in D01, 5.0 in D02, nothing else; BRUNO: all null or 0 (not listed);
    // CARLA: only D11 (listed, its mark on the second band); DANIEL: 7.25 in D03, a mark of
    // another year in D01
    QVERIFY(executa(*m_banco, {"insert into tnota (Ano, Aluno, Turma, Diciplina, ProvaFinal) values "
                               "(2023, '000001', '000001', 'D01', 4.9), (2023, '000001', '000001', 'D02', 5.0), "
                               "(2023, '000002', '000001', 'D01', null), (2023, '000002', '000001', 'D02', 0), "
                               "(2023, '000003', '000001', 'D11', 6.5), (2023, '000004', '000001', 'D03', 7.25), "
                               "(2022, '000004', '000001', 'D01', 3)"}));
}

void TesteProvaFinal::listados()
{
    const QList<ProvaFinal::Disciplina> d = ProvaFinal::disciplinasTurma(m_banco->db(), "000001");
    QStringList codigos;
    for (const auto &x : d)
        codigos << x.codigo + u'/' + x.abreviatura;
    QCOMPARE(codigos.size(), 11);
    QCOMPARE(codigos.first(), QStringLiteral("D01/A1"));
    QCOMPARE(codigos.last(), QStringLiteral("D11/A11"));

    int matriculados = -1;
    QString erro;
    const QList<QVariantMap> l = ProvaFinal::monta(m_banco->db(), "000001", 2023, d, &matriculados, &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QCOMPARE(matriculados, 4);
    QStringList nomes;
    for (const QVariantMap &x : l)
        nomes << x.value("Aluno1").toString();
    QCOMPARE(nomes, QStringList({"ANA", "CARLA", "DANIEL"}));
    QCOMPARE(l[2].value("ProvaFinal1").toDouble(), 0.0); // the other year's mark is not read
    QCOMPARE(l[2].value("ProvaFinal3").toDouble(), 7.25);
}

void TesteProvaFinal::bandas()
{
    const QList<ProvaFinal::Disciplina> d = ProvaFinal::disciplinasTurma(m_banco->db(), "000001");
    const QList<QVariantMap> l = ProvaFinal::monta(m_banco->db(), "000001", 2023, d, nullptr, nullptr);
    auto lote = ProvaFinal::lista(m_banco->db(), "1º ANO A", d, l, 5.0);
    QCOMPARE(lote->documentos(), 2);
    const QList<Relatorio::Desenhado> itens = lote->itens();
    QCOMPARE(ApoioImpressao::textosNoDocumento(itens, "lbTitulo"), QStringList{"RELAÇÃO DE ALUNOS - PROVA FINAL"});
    QCOMPARE(ApoioImpressao::textosNoDocumento(itens, "ppLabel2"), QStringList{"TURMA: 1º ANO A"});
    QCOMPARE(ApoioImpressao::textosNoDocumento(itens, "Cabecalho3"), QStringList{"ESCOLA MUNICIPAL TESTE"});
    QStringList cabecalhos;
    for (int c = 1; c <= 10; ++c)
        cabecalhos
            << ApoioImpressao::textosNoDocumento(itens, QStringLiteral("m%1").arg(c, 2, 10, QChar(u'0'))).value(0);
    QCOMPARE(cabecalhos, QStringList({"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A10"}));
    QCOMPARE(ApoioImpressao::textosNoDocumento(itens, "Aluno1"), QStringList({"ANA", "CARLA", "DANIEL"}));
    // 4.9 red, 5.0 black, none " -"; one decimal
    QCOMPARE(ApoioImpressao::textosNoDocumento(itens, "p1"), QStringList({"4.9", " -", " -"}));
    QCOMPARE(ApoioImpressao::coresNoDocumento(itens, "p1").value(0), QColor(Qt::red));
    QCOMPARE(ApoioImpressao::textosNoDocumento(itens, "p2"), QStringList({"5.0", " -", " -"}));
    QCOMPARE(ApoioImpressao::coresNoDocumento(itens, "p2").value(0), QColor(Qt::black));
    QCOMPARE(ApoioImpressao::textosNoDocumento(itens, "p3"), QStringList({" -", " -", "7.3"}));

    // the eleventh subject on the second band, with the same students
    QCOMPARE(ApoioImpressao::textosNoDocumento(itens, "m01", 1), QStringList{"A11"});
    QCOMPARE(ApoioImpressao::textosNoDocumento(itens, "m02", 1), QStringList{""});
    QCOMPARE(ApoioImpressao::textosNoDocumento(itens, "Aluno1", 1), QStringList({"ANA", "CARLA", "DANIEL"}));
    QCOMPARE(ApoioImpressao::textosNoDocumento(itens, "p1", 1), QStringList({" -", "6.5", " -"}));
    QCOMPARE(ApoioImpressao::textosNoDocumento(itens, "p2", 1), QStringList({" -", " -", " -"}));
}

void TesteProvaFinal::janela()
{
    TF_ProvaFinal w(nullptr, ConexaoTeste);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Relação com Notas da Prova Final"));
    Mensagens::Gravador msgs;
    QTest::mouseClick(w.BitBtn6, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Selecione a turma!"});
    QVERIFY(!w.previa());
    msgs.limpa();

    ApoioConsulta::responde(w.SpeedButton2, QStringLiteral("000001"));
    QCOMPARE(w.Edit3->text(), QStringLiteral("1º ANO A"));
    QCOMPARE(w.disciplinasTurma().size(), 11);
    QTest::mouseClick(w.BitBtn6, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList());
    QVERIFY(w.previa());
    w.previa()->close();
    QTRY_VERIFY(!w.previa());

    // a smaller class after a larger one: six subjects, one band, columns 7 to 10 empty
    ApoioConsulta::responde(w.SpeedButton2, QStringLiteral("000002"));
    QCOMPARE(w.disciplinasTurma().size(), 6);
    auto lote = ProvaFinal::lista(m_banco->db(), w.Edit3->text(), w.disciplinasTurma(), {}, 5.0);
    QCOMPARE(lote->documentos(), 1);
    const QList<Relatorio::Desenhado> itens = lote->itens();
    QCOMPARE(ApoioImpressao::textosNoDocumento(itens, "m06"), QStringList{"A6"});
    QCOMPARE(ApoioImpressao::textosNoDocumento(itens, "m07"), QStringList{""});

    // only DANIEL is enrolled there, without marks: listed nobody, the header still previewed;
    // a picker closed without a choice keeps the class
    ApoioConsulta::responde(w.SpeedButton2, QString());
    QCOMPARE(w.codigoTurma(), QStringLiteral("000002"));
    QTest::mouseClick(w.BitBtn6, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList());
    QVERIFY(w.previa());
    w.previa()->close();
    QTRY_VERIFY(!w.previa());

    // a class without enrolled students: the message, then the empty list
    QVERIFY(m_banco->exec("delete from tmatricula1 where Turma = '000002'"));
    QTest::mouseClick(w.BitBtn6, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Turma sem aluno matriculado."});
    QVERIFY(w.previa());
}

QTEST_MAIN(TesteProvaFinal)
#include "tst_provafinal.moc"
