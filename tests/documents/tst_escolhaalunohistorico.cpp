// The transcript's student chooser offscreen against the server: the search by name (typed in
// any case, "%", "_" and "\" found as typed), the two orders, the choice by "Seleciona", a
// double click or Enter in the list, giving up by "Sair", Escape or the close box; and the
// menu entry that cleans the transcript, asks for the student and opens the editor.
#include "ApoioHistorico.h"
#include "ControlesVinculados.h"
#include "Dm_Base.h"
#include "EditorHistorico.h"
#include "EscolhaAlunoHistorico.h"
#include "JanelasDocumentos.h"
#include "Principal.h"
#include "RegistroJanelas.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest/QTest>
#include <memory>

using namespace ApoioHistorico;

class TesteEscolhaAlunoHistorico : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void pesquisa_data();
    void pesquisa();
    void escolhe_data();
    void escolhe();
    void desiste_data();
    void desiste();
    void cursoresDoCadastro();
    void entradaDoMenu();

private:
    QStringList codigos(const TF_ConsAlunos &j) const;
    std::unique_ptr<BancoTeste> m_banco;
};

void TesteEscolhaAlunoHistorico::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    Contexto().reinicia();
    Contexto().AnoBase = 2023;
    Contexto().TipoUsuario = QStringLiteral("A");
    QVERIFY(escola(*m_banco));
    QVERIFY(m_banco->exec(QStringLiteral(
        "insert into taluno (Codigo, Aluno, Turma1, DataNasc, Telefone) values "
        "('000010', 'JOÃO DA CONCEIÇÃO', '6º ANO A', '2011-03-05', '81 99999-0000'), "
        "('000011', 'MARIA_JOSÉ', null, null, null), ('000012', 'MARIAJJOSÉ', null, null, null), "
        "('000013', '100% PRESENTE', null, null, null), ('000014', 'BARRA\\\\INVERTIDA', null, null, null), "
        "('000015', 'BARRAXINVERTIDA', null, null, null)")));
}

void TesteEscolhaAlunoHistorico::init()
{
    Contexto().ConsultaConfirmada = true;
    Contexto().AlunoSelecionado = QStringLiteral("000099");
}

void TesteEscolhaAlunoHistorico::cleanupTestCase() { m_banco.reset(); }

QStringList TesteEscolhaAlunoHistorico::codigos(const TF_ConsAlunos &j) const
{
    QStringList r;
    while (j.qAluno->canFetchMore())
        j.qAluno->fetchMore();
    for (int i = 0; i < j.qAluno->rowCount(); ++i)
        r << j.qAluno->codigo(i);
    return r;
}

// The text as typed (upper-cased as it goes in) found anywhere in the name; the order by name
// or by code; wildcards of LIKE found as characters.
void TesteEscolhaAlunoHistorico::pesquisa_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("porCodigo");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("vazio, por nome")
        << "" << false << "000013,000001,000015,000014,000002,000003,000010,000012,000011";
    QTest::newRow("vazio, por código")
        << "" << true << "000001,000002,000003,000010,000011,000012,000013,000014,000015";
    QTest::newRow("parte do nome em minúsculas") << "conceição" << false << "000010";
    QTest::newRow("acento") << "joão" << false << "000010";
    QTest::newRow("sublinhado") << "A_J" << false << "000011";
    QTest::newRow("por cento") << "0%" << false << "000013";
    QTest::newRow("barra invertida") << "A\\I" << false << "000014";
    QTest::newRow("nada") << "ZZZ" << false << "";
}

void TesteEscolhaAlunoHistorico::pesquisa()
{
    QFETCH(QString, texto);
    QFETCH(bool, porCodigo);
    QFETCH(QString, esperado);
    TF_ConsAlunos j(nullptr, m_banco->nomeConexao());
    j.show();
    QCOMPARE(j.Titulo->text(), QStringLiteral("Selecione o Aluno"));
    QCOMPARE(j.windowTitle(), QStringLiteral("Consulta aluno"));
    if (porCodigo)
        j.GrupoConsulta->findChildren<QAbstractButton *>().first()->click();
    digita(j.Edit1, texto);
    QCOMPARE(j.Edit1->text(), texto.toUpper());
    QCOMPARE(codigos(j).join(u','), esperado);
}

// A choice by the button, a double click or Enter in the list.
void TesteEscolhaAlunoHistorico::escolhe_data()
{
    QTest::addColumn<int>("como");   // 0 "Seleciona", 1 double click, 2 Enter
    QTest::newRow("Seleciona") << 0;
    QTest::newRow("duplo clique") << 1;
    QTest::newRow("Enter na lista") << 2;
}

void TesteEscolhaAlunoHistorico::escolhe()
{
    QFETCH(int, como);
    TF_ConsAlunos j(nullptr, m_banco->nomeConexao());
    j.show();
    QTest::keyClicks(j.Edit1, QStringLiteral("maria"));
    j.Grade1->setCurrentIndex(j.qAluno->index(1, 0));   // MARIA_JOSÉ after MARIAJJOSÉ
    if (como == 0) {
        j.BitBtn1->click();
    } else if (como == 1) {
        const QRect r = j.Grade1->visualRect(j.qAluno->index(1, 1));
        QTest::mouseClick(j.Grade1->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(j.Grade1->viewport(), Qt::LeftButton, {}, r.center());
    } else {
        j.Grade1->setFocus();
        QTest::keyClick(j.Grade1, Qt::Key_Return);
    }
    QCOMPARE(j.result(), int(QDialog::Accepted));
    QVERIFY(!j.isVisible());
    QVERIFY(Contexto().ConsultaConfirmada);
    QCOMPARE(Contexto().AlunoSelecionado, QStringLiteral("000011"));
}

// Giving up: "Sair", Escape and the close box; the student chosen before stays.
void TesteEscolhaAlunoHistorico::desiste_data()
{
    QTest::addColumn<int>("como");   // 0 "Sair", 1 Escape, 2 close box
    QTest::newRow("Sair") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("fechar a janela") << 2;
}

void TesteEscolhaAlunoHistorico::desiste()
{
    QFETCH(int, como);
    TF_ConsAlunos j(nullptr, m_banco->nomeConexao());
    j.show();
    j.Grade1->setCurrentIndex(j.qAluno->index(0, 0));
    if (como == 0)
        j.BtSair->click();
    else if (como == 1)
        QTest::keyClick(j.Grade1, Qt::Key_Escape);
    else
        QVERIFY(j.close());
    QVERIFY(!j.isVisible());
    QVERIFY(!Contexto().ConsultaConfirmada);
    QCOMPARE(Contexto().AlunoSelecionado, QStringLiteral("000099"));
}

// With the main data module, its student cursors are put on the student chosen.
void TesteEscolhaAlunoHistorico::cursoresDoCadastro()
{
    std::unique_ptr<TDm_Base> base = std::make_unique<TDm_Base>(m_banco->nomeConexao());
    Dm_Base = base.get();
    QString msg;
    QVERIFY2(AbreTabelasModulos({Dm_Base}, &msg), qPrintable(msg));
    Dm_Base->TAluno1->First();
    TF_ConsAlunos j(nullptr, m_banco->nomeConexao());
    j.show();
    digita(j.Edit1, QStringLiteral("joão"));
    j.BitBtn1->click();
    const QString noCadastro = Dm_Base->TAluno->FieldByName(QStringLiteral("Codigo")).AsString() + u'/'
                               + Dm_Base->TAluno1->FieldByName(QStringLiteral("Codigo")).AsString();
    FechaTabelasModulos({Dm_Base});
    Dm_Base = nullptr;
    QCOMPARE(noCadastro, QStringLiteral("000010/000010"));
}

// "Notas" > "Editar Histórico - Ensino Fundamental": the incomplete rows go, the chooser asks,
// the editor opens on the student chosen; giving up opens no editor.
void TesteEscolhaAlunoHistorico::entradaDoMenu()
{
    QVERIFY(m_banco->exec(QStringLiteral("insert into thistorico1 (Aluno, Ano, Estabelecimento, Disciplina) values "
                                         "('000010', 0, 'E', '000001'), ('000010', 2019, 'E', '000002')")));
    m_banco->outraConexao(TF_Principal::nomeConexao());
    RegistroJanelas::limpa();
    RegistraJanelasDocumentos();
    TF_Principal principal;
    QVERIFY(principal.ADConnection().open());   // the main window closes it as it is made
    principal.AplicaDireitosUsuario();
    QAction *entrada = principal.acao({QStringLiteral("Notas   "), QStringLiteral("Editar Histórico - Ensino Fundamental")});
    QVERIFY(entrada && entrada->isEnabled());

    QString editado;
    bool focoNaLista = false;
    quandoAbrir<TF_ConsAlunos>(this, [&](TF_ConsAlunos *escolha) {
        digita(escolha->Edit1, QStringLiteral("joão"));
        QTest::keyClick(escolha->Edit1, Qt::Key_Return);   // on to the list
        // checked after the run: a failed check in here would leave the modal chooser open
        focoNaLista = QTest::qWaitFor([&] { return escolha->Grade1->hasFocus(); }, 2000);
        quandoAbrir<TF_Historico1>(this, [&](TF_Historico1 *editor) {
            editado = editor->AlunoEditado();
            editor->BtFechar->click();
        });
        QTest::keyClick(escolha->Grade1, Qt::Key_Return);
    });
    entrada->trigger();
    QVERIFY(focoNaLista);
    QCOMPARE(editado, QStringLiteral("000010"));
    QCOMPARE(linhas(*m_banco, QStringLiteral("select Ano from thistorico1 where Aluno = '000010'")),
             QStringList{QStringLiteral("2019")});

    editado.clear();
    bool perguntou = false;
    quandoAbrir<TF_ConsAlunos>(this, [&](TF_ConsAlunos *escolha) {
        perguntou = true;
        escolha->BtSair->click();
    });
    entrada->trigger();
    QVERIFY(perguntou);
    QVERIFY(RegistroJanelas::aberta(QStringLiteral("TF_Historico1")) == nullptr);
    QVERIFY(editado.isEmpty());
    RegistroJanelas::limpa();
}

QTEST_MAIN(TesteEscolhaAlunoHistorico)
#include "tst_escolhaalunohistorico.moc"
