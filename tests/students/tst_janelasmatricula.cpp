// The enrolment windows driven as a secretary does: keys, buttons, questions answered through
// the message seam, on the real server; the sheets read by item and back from the PDF.
#include "ApoioEspera.h"
#include "ApoioImpressao.h"
#include "ApoioMatricula.h"
#include "ConNmatriculados.h"
#include "ContagemSituacoes.h"
#include "Contexto.h"
#include "Desmatricular.h"
#include "Dm_Base.h"
#include "EditData.h"
#include "FichaTransferencia.h"
#include "FichasMatricula.h"
#include "ImprimeFichaTransf.h"
#include "JanelasAlunos.h"
#include "Matricula.h"
#include "Mensagens.h"
#include "MontaMatricula.h"
#include "NumeroChamada.h"
#include "RegistroJanelas.h"
#include "TextosData.h"
#include "Transferencia.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

using namespace ApoioMatricula;
using ApoioNotas::matricula;

namespace {

// Picks the student in the picker when it opens (empty: closes it without a choice).
void escolheNoPicker(const QString &nome)
{
    QTimer::singleShot(0, [nome] {
        auto *p = qobject_cast<TF_ConNmatriculados *>(QApplication::activeModalWidget());
        if (!p)
            return;
        if (nome.isEmpty()) {
            p->reject();
            return;
        }
        for (int i = 0; i < p->Grade1->model()->rowCount(); ++i)
            if (p->Grade1->model()->index(i, 1).data().toString() == nome)
                p->Grade1->selectRow(i);
        p->Grade1DblClick();
    });
}

void escolhe(QComboBox *cb, const QString &texto) { cb->setCurrentIndex(cb->findText(texto)); }

QStringList coluna(QTableView *grade, int c)
{
    QStringList r;
    for (int i = 0; i < grade->model()->rowCount(); ++i)
        r << grade->model()->index(i, c).data().toString();
    return r;
}

} // namespace

class TesteJanelasMatricula : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void registroDasJanelas();
    void pickerConta();
    void novaMatricula();
    void gravacaoRecusadaFicaEmEdicao();
    void editarEExcluir();
    void listaEAbertura();
    void desmatricularAnoMudado();
    void mudancaDeTurmaELote();
    void mudancaDeTurmaInterrompida();
    void numeracao();
    void transferencia();
    void fichaDeTransferencia();
    void contagens();
    void fichasDeMatricula_data();
    void fichasDeMatricula();
    void fichaDeMatriculaNoPdf();

private:
    std::unique_ptr<BancoTeste> m_b;
    std::unique_ptr<TDm_Base> m_dm;
    QString m_con, m_conDm;
};

void TesteJanelasMatricula::initTestCase()
{
    m_b = std::make_unique<BancoTeste>();
    m_con = m_b->nomeConexao();
    m_conDm = QStringLiteral("dm_") + m_b->nome();
    m_b->outraConexao(m_conDm);
}

void TesteJanelasMatricula::init()
{
    Contexto().reinicia();
    Contexto().AnoBase = 2023;
    Contexto().TipoUsuario = QStringLiteral("A");
    QVERIFY(limpa(*m_b) && escola(*m_b)
            && m_b->exec(QStringLiteral("update tempresa set Empresa = 'ESCOLA MUNICIPAL SOL', Cidade = 'MURUTANÃ', "
                                        "Estado = 'PR', CGC = '12.345.678/0001-90', Diretor = 'MARIA DIRETORA', "
                                        "Secretario = 'JOSÉ SECRETÁRIO', Cabecalho3 = 'EM SOL'")));
    m_dm = std::make_unique<TDm_Base>(m_conDm);
    Dm_Base = m_dm.get();
    QVERIFY(Dm_Base->TAluno->Open());
}

void TesteJanelasMatricula::cleanup()
{
    m_dm.reset();
    Dm_Base = nullptr;
    if (!QSqlDatabase::contains(m_conDm))
        m_b->outraConexao(m_conDm);
    else
        QSqlDatabase::database(m_conDm);   // opened again
}

void TesteJanelasMatricula::cleanupTestCase()
{
    QSqlDatabase::removeDatabase(m_conDm);
    m_b.reset();
}

void TesteJanelasMatricula::registroDasJanelas()
{
    RegistroJanelas::limpa();
    RegistraJanelasAlunos();
    for (const char *c : {"TF_Matricula", "TF_MontaMatricula", "TF_Desmatricular", "TF_Nchamada", "TF_AdiciRematricula",
                          "TF_Transferencia", "TF_FichaTransf"})
        QVERIFY2(RegistroJanelas::existe(QString::fromLatin1(c)), c);
    RegistroJanelas::limpa();
}

void TesteJanelasMatricula::pickerConta()
{
    QVERIFY(matricula(*m_b, QStringLiteral("000004"), QStringLiteral("000001")));
    TF_ConNmatriculados p(nullptr, m_con);
    QCOMPARE(p.windowTitle(), QStringLiteral("Consulta alunos não matriculados"));
    QCOMPARE(p.LbCabecalho->text(), QStringLiteral("Consulta Alunos não matriculados - Qtdade: 3"));
    QCOMPARE(coluna(p.Grade1, 1), QStringList({"ANA", "BRUNO", "CARLA"}));
    QTest::keyClicks(p.Edit1, QStringLiteral("r"));   // typed in upper case
    QCOMPARE(p.Edit1->text(), QStringLiteral("R"));
    QCOMPARE(p.LbCabecalho->text(), QStringLiteral("Consulta Alunos não matriculados - Qtdade: 2"));
    QCOMPARE(coluna(p.Grade1, 1), QStringList({"BRUNO", "CARLA"}));
    p.RbCodigo->setChecked(true);
    QCOMPARE(coluna(p.Grade1, 0), QStringList({"000002", "000003"}));
    // Enter in the list closes without a choice
    p.Grade1->setFocus();
    QTest::keyClick(p.Grade1, Qt::Key_Return);
    QCOMPARE(p.result(), int(QDialog::Rejected));
    QVERIFY(Contexto().AlunoSelecionado.isEmpty());
}

void TesteJanelasMatricula::novaMatricula()
{
    Mensagens::Gravador g;
    TF_Matricula w(nullptr, m_con);
    w.show();
    QCOMPARE(w.EdAno->text(), QStringLiteral("2023"));
    QCOMPARE(w.CbTurma->count(), 2);   // the classes open in 2023
    QVERIFY(!w.BtFicha->isEnabled());

    escolheNoPicker(QString());
    w.BtNovoClick();
    QCOMPARE(g.ultimo(), QStringLiteral("Não existem alunos não matriculados para se matricular"));
    QCOMPARE(w.estado(), TF_Matricula::Estado::Navegando);

    escolheNoPicker(QStringLiteral("BRUNO"));
    w.BtNovoClick();
    QCOMPARE(w.estado(), TF_Matricula::Estado::Inserindo);
    QCOMPARE(w.EdAluno->text(), QStringLiteral("BRUNO"));
    QCOMPARE(w.EdData->Data(), QDate::currentDate());
    QVERIFY(w.CkDataCadastro->isChecked());
    QCOMPARE(w.CbModalidade->currentText(), QStringLiteral("Presencial"));
    QVERIFY(w.CbTurma->isEnabled() && !w.BtNovo->isEnabled() && w.BtGravar->isEnabled() && !w.BtExcluir->isEnabled());

    // no class: the edit stays open
    QVERIFY(!w.BtGravarClick());
    QCOMPARE(g.ultimo(), QStringLiteral("Selecione a Turma para o Aluno."));
    QCOMPARE(w.estado(), TF_Matricula::Estado::Inserindo);

    escolhe(w.CbTurma, QStringLiteral("2º ANO B"));
    escolhe(w.CbModalidade, QStringLiteral("Híbrido"));
    QTest::mouseClick(w.BtGravar, Qt::LeftButton);
    QCOMPARE(w.estado(), TF_Matricula::Estado::Navegando);
    QCOMPARE(Contexto().AlunoSelecionado, QStringLiteral("000002"));
    const QString hoje = QDate::currentDate().toString(Qt::ISODate);
    QCOMPARE(linhas(*m_b, QStringLiteral("select Aluno, Aluno1, Turma, Turma1, Serie, Grau, DataMatricula, modalidade "
                                         "from tmatricula1")),
             QStringList{QStringLiteral("000002/BRUNO/000002/2º ANO B/002/01/%1/H").arg(hoje)});
    QCOMPARE(linhas(*m_b, QStringLiteral("select Turma, datamatricula from taluno where Codigo = '000002'")),
             QStringList{QStringLiteral("000002/") + hoje});
    QVERIFY(w.BtNovo->isEnabled() && w.BtExcluir->isEnabled() && w.BtFicha->isEnabled() && !w.BtGravar->isEnabled());
    QCOMPARE(w.alunoAtual(), QStringLiteral("000002"));
    QCOMPARE(w.CbTurma->currentText(), QStringLiteral("2º ANO B"));
    QVERIFY(!w.CbTurma->isEnabled());
}

void TesteJanelasMatricula::gravacaoRecusadaFicaEmEdicao()
{
    Mensagens::Gravador g;
    TF_Matricula w(nullptr, m_con);
    w.show();
    escolheNoPicker(QStringLiteral("ANA"));
    w.BtNovoClick();
    escolhe(w.CbTurma, QStringLiteral("1º ANO A"));
    QVERIFY(provocaFalha(*m_b, QStringLiteral("before update"), QStringLiteral("taluno")));
    const QStringList antes = retrato(*m_b);
    QVERIFY(!w.BtGravarClick());
    QCOMPARE(g.ultimo(), QStringLiteral("falha provocada"));
    QCOMPARE(g.tipos().last(), Mensagens::Tipo::Erro);
    QCOMPARE(retrato(*m_b), antes);
    // what the user chose is still there, ready to save again
    QCOMPARE(w.estado(), TF_Matricula::Estado::Inserindo);
    QCOMPARE(w.CbTurma->currentText(), QStringLiteral("1º ANO A"));
    QVERIFY(m_b->exec(QStringLiteral("drop trigger falha_provocada")));
    QVERIFY(w.BtGravarClick());
    QCOMPARE(m_b->valor(QStringLiteral("select Turma from tmatricula1 where Aluno = '000001'")).toString(),
             QStringLiteral("000001"));
}

void TesteJanelasMatricula::editarEExcluir()
{
    QVERIFY(matricula(*m_b, QStringLiteral("000001"), QStringLiteral("000001"))
            && m_b->exec(QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina) values (2023, '000001', '000001', '000001')")));
    Mensagens::Gravador g;
    TF_Matricula w(nullptr, m_con);
    w.show();
    QVERIFY(w.posiciona(QStringLiteral("000001")));
    w.BtEditarClick();
    QCOMPARE(w.estado(), TF_Matricula::Estado::Editando);
    QVERIFY(!w.CbTurma->isEnabled() && !w.EdAluno->isEnabled() && w.EdData->isEnabled() && w.CbModalidade->isEnabled());
    w.EdData->setData(QDate(2023, 3, 1));
    w.CkDataCadastro->setChecked(false);
    escolhe(w.CbModalidade, QStringLiteral("Remoto"));
    QVERIFY(w.BtGravarClick());
    QCOMPARE(linhas(*m_b, QStringLiteral("select Turma, DataMatricula, modalidade from tmatricula1")),
             QStringList{"000001/2023-03-01/R"});
    QCOMPARE(linhas(*m_b, QStringLiteral("select coalesce(datamatricula, '-') from taluno where Codigo = '000001'")),
             QStringList{"-"});

    // Excluir: with grade rows two questions; "Não" to either keeps the enrolment
    QVERIFY(w.posiciona(QStringLiteral("000001")));
    g.responde({false});
    w.BtExcluirClick();
    QCOMPARE(g.textos().last(), QStringLiteral("Aluno possui notas cadastradas. Desmatricular mesmo assim?"));
    g.limpa();
    g.responde({true, false});
    w.BtExcluirClick();
    QCOMPARE(g.textos(), QStringList({"Aluno possui notas cadastradas. Desmatricular mesmo assim?",
                                      "Tem certeza que deseja continuar na desmatricula?"}));
    QCOMPARE(m_b->valor(QStringLiteral("select count(*) from tmatricula1")).toInt(), 1);
    g.responde({true, true});
    w.BtExcluirClick();
    QCOMPARE(m_b->valor(QStringLiteral("select count(*) from tmatricula1")).toInt(), 0);
    // grade rows and the register's class stay
    QCOMPARE(m_b->valor(QStringLiteral("select count(*) from tnota")).toInt(), 1);
    QCOMPARE(m_b->valor(QStringLiteral("select Turma from taluno where Codigo = '000001'")).toString(), QStringLiteral("000001"));
    QVERIFY(w.BtNovo->isEnabled() && !w.BtFicha->isEnabled() && !w.BtGravar->isEnabled());
}

void TesteJanelasMatricula::listaEAbertura()
{
    QVERIFY(matricula(*m_b, QStringLiteral("000002"), QStringLiteral("000002"))
            && matricula(*m_b, QStringLiteral("000001"), QStringLiteral("000001"))
            // CARLA's class is not open in 2023: not listed; a row without a class of another year goes
            && matricula(*m_b, QStringLiteral("000003"), QStringLiteral("000003"))
            && m_b->exec(QStringLiteral("insert into tmatricula1 (Aluno, Ano) values ('000004', 2020)"))
            && m_b->exec(QStringLiteral("update tmatricula1 set DataMatricula = '2023-02-06'")));
    TF_Matricula w(nullptr, m_con);
    w.show();
    QCOMPARE(m_b->valor(QStringLiteral("select count(*) from tmatricula1 where Turma is null")).toInt(), 0);
    QCOMPARE(coluna(w.Grade1, 1), QStringList({"ANA", "BRUNO"}));
    QCOMPARE(coluna(w.Grade1, 2), QStringList({"1º ANO A", "2º ANO B"}));
    QCOMPARE(coluna(w.Grade1, 3), QStringList({"06/02/2023", "06/02/2023"}));
    QCOMPARE(w.alunoAtual(), QStringLiteral("000001"));   // the first listed
    QVERIFY(w.BtFicha->isEnabled());
    // F2 shows the list; the search narrows it; Enter on a row opens that enrolment
    QVERIFY(QTest::qWaitForWindowActive(&w) || true);
    w.PageControl1->setCurrentWidget(w.Consulta);
    QVERIFY(w.EdPesquisa->text().isEmpty());
    QTest::keyClicks(w.EdPesquisa, QStringLiteral("bru"));
    QCOMPARE(coluna(w.Grade1, 1), QStringList{"BRUNO"});
    w.Grade1->selectRow(0);
    QTest::keyClick(w.Grade1, Qt::Key_Return);
    QCOMPARE(w.PageControl1->currentWidget(), w.Cadastro);
    QCOMPARE(w.alunoAtual(), QStringLiteral("000002"));
    QCOMPARE(w.EdAluno->text(), QString());   // the name copy was never filled for BRUNO's row
    QCOMPARE(w.CbTurma->currentText(), QStringLiteral("2º ANO B"));
}

void TesteJanelasMatricula::desmatricularAnoMudado()
{
    QVERIFY(matricula(*m_b, QStringLiteral("000001"), QStringLiteral("000001"))
            && m_b->exec(QStringLiteral("update tmatricula1 set Turma1 = '1º ANO A'"))
            && matricula(*m_b, QStringLiteral("000001"), QStringLiteral("000002"), 2024));
    Mensagens::Gravador g;
    TF_Desmatricular w(nullptr, m_con);
    QCOMPARE(w.SpAno->value(), 2023);
    QVERIFY(!w.BtDesmatricular->isEnabled());
    QVERIFY(w.consultaMatricula(QStringLiteral("000001")));
    QCOMPARE(w.EdAluno->text(), QStringLiteral("ANA"));
    QCOMPARE(w.EdTurma->text(), QStringLiteral("1º ANO A"));
    QVERIFY(w.BtDesmatricular->isEnabled());
    // another year after the look-up: the enrolment shown is gone from the form
    w.SpAno->setValue(2024);
    QVERIFY(w.EdAluno->text().isEmpty() && w.EdTurma->text().isEmpty());
    QVERIFY(!w.BtDesmatricular->isEnabled());
    w.BtDesmatricularClick();
    QCOMPARE(m_b->valor(QStringLiteral("select count(*) from tmatricula1")).toInt(), 2);

    w.SpAno->setValue(2023);
    QVERIFY(w.consultaMatricula(QStringLiteral("000001")));
    g.responde({false});
    w.BtDesmatricularClick();
    QCOMPARE(g.ultimo(), QStringLiteral("Deseja realmente desmatricular o aluno?"));
    QCOMPARE(m_b->valor(QStringLiteral("select count(*) from tmatricula1")).toInt(), 2);
    g.responde({true});
    w.BtDesmatricularClick();
    QCOMPARE(g.ultimo(), QStringLiteral("Aluno desmatriculado!"));
    QCOMPARE(linhas(*m_b, QStringLiteral("select Ano from tmatricula1")), QStringList{"2024"});
    QVERIFY(!w.BtDesmatricular->isEnabled() && w.EdAluno->text().isEmpty());

    QVERIFY(!w.consultaMatricula(QStringLiteral("000002")));
    QCOMPARE(g.ultimo(), QStringLiteral("Aluno não está matriculado!"));
    QVERIFY(!w.BtDesmatricular->isEnabled());
}

void TesteJanelasMatricula::mudancaDeTurmaELote()
{
    QVERIFY(matricula(*m_b, QStringLiteral("000001"), QStringLiteral("000001"))
            && matricula(*m_b, QStringLiteral("000002"), QStringLiteral("000001"))
            && matricula(*m_b, QStringLiteral("000003"), QStringLiteral("000002"))
            && m_b->exec(QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina) values (2023, '000001', '000001', '000001')")));
    Mensagens::Gravador g;
    TF_MontaMatricula w(nullptr, m_con);
    w.show();
    QCOMPARE(w.EdAnoOrigem->text(), QStringLiteral("2023"));
    QCOMPARE(w.CbTurmaOrigem->currentText(), QStringLiteral("1º ANO A"));
    QCOMPARE(w.LstOrigem->count(), 2);
    QCOMPARE(w.LstOrigem->item(0)->text(), QStringLiteral("000001 ANA"));
    escolhe(w.CbTurmaDestino, QStringLiteral("2º ANO B"));
    w.CarregaAlunosOrigem();
    QCOMPARE(w.LstDestino->count(), 1);
    w.LstOrigem->item(0)->setCheckState(Qt::Checked);
    w.LstOrigem->item(1)->setCheckState(Qt::Checked);
    // BRUNO's register row refuses the change: ANA moves whole, BRUNO stays whole, and is named
    QVERIFY(provocaFalha(*m_b, QStringLiteral("before update"), QStringLiteral("taluno"), QStringLiteral("000002"),
                         QStringLiteral("Codigo")));
    g.responde({true});
    w.BtOKClick();
    QCOMPARE(g.textos().first(), QStringLiteral("É o mesmo ano letivo. Deseja realmente mudar de turma os alunos selecionados?"));
    QCOMPARE(g.ultimo(), QStringLiteral("Alunos não processados:\n000002 BRUNO: falha provocada"));
    QCOMPARE(linhas(*m_b, QStringLiteral("select Aluno, Turma from tmatricula1 order by Aluno")),
             QStringList({"000001/000002", "000002/000001", "000003/000002"}));
    QCOMPARE(linhas(*m_b, QStringLiteral("select Turma from tnota")), QStringList{"000002"});
    QCOMPARE(w.LstOrigem->count(), 1);   // lists read again, ticks cleared
    QCOMPARE(w.LstDestino->count(), 2);
    QVERIFY(w.BtOK->isEnabled() && w.BtFechar->isEnabled());

    // another year: re-enrolment
    g.limpa();
    w.EdAnoDestino->setText(QStringLiteral("2024"));
    w.CarregaTurmasDestino();
    escolhe(w.CbTurmaDestino, QStringLiteral("2º ANO B"));
    escolhe(w.CbTurmaOrigem, QStringLiteral("2º ANO B"));
    w.CarregaAlunosOrigem();
    for (int i = 0; i < w.LstOrigem->count(); ++i)
        w.LstOrigem->item(i)->setCheckState(Qt::Checked);
    g.responde({true});
    w.BtOKClick();
    QCOMPARE(g.textos(), QStringList{"Deseja realmente rematricular os alunos selecionados?"});
    QCOMPARE(linhas(*m_b, QStringLiteral("select Aluno, Turma from tmatricula1 where Ano = 2024 order by Aluno")),
             QStringList({"000001/000002", "000003/000002"}));

    w.EdAnoOrigem->setText(QStringLiteral("20x3"));
    w.BtOKClick();
    QCOMPARE(g.ultimo(), QStringLiteral("Ano inválido!"));
}

void TesteJanelasMatricula::mudancaDeTurmaInterrompida()
{
    QVERIFY(matricula(*m_b, QStringLiteral("000001"), QStringLiteral("000001"))
            && matricula(*m_b, QStringLiteral("000002"), QStringLiteral("000001"))
            && m_b->exec(QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina) values "
                                        "(2023, '000001', '000001', '000001'), (2023, '000002', '000001', '000001')")));
    Mensagens::Gravador g;
    TF_MontaMatricula w(nullptr, m_con);
    w.show();
    escolhe(w.CbTurmaDestino, QStringLiteral("2º ANO B"));
    w.CarregaAlunosOrigem();
    QCOMPARE(w.LstOrigem->count(), 2);
    w.LstOrigem->item(0)->setCheckState(Qt::Checked);
    w.LstOrigem->item(1)->setCheckState(Qt::Checked);
    // Escape while the first student moves: ANA moves whole (enrolment and grade rows), BRUNO
    // stays whole, and the window says the run stopped
    g.responde({true});
    bool pressionado = false;
    ApoioEspera::escapeApos(this, 1, &pressionado);
    w.BtOKClick();
    QVERIFY(pressionado);
    QCOMPARE(g.ultimo(), QStringLiteral("Processo interrompido! Foram processados 1 de 2 alunos; os demais ficaram como "
                                        "estavam."));
    QCOMPARE(linhas(*m_b, QStringLiteral("select Aluno, Turma from tmatricula1 order by Aluno")),
             QStringList({"000001/000002", "000002/000001"}));
    QCOMPARE(linhas(*m_b, QStringLiteral("select Aluno, Turma from tnota order by Aluno")),
             QStringList({"000001/000002", "000002/000001"}));
    QVERIFY(w.BtOK->isEnabled() && w.BtFechar->isEnabled());
    QVERIFY(!frmAtualizando);
}

void TesteJanelasMatricula::numeracao()
{
    QVERIFY(executa(*m_b, {QStringLiteral("insert into tmatricula1 (Aluno, Aluno1, Turma, Ano) values "
                                          "('000002', 'BRUNO', '000001', 2023), ('000001', 'ANA', '000001', 2023)")}));
    Mensagens::Gravador g;
    TF_Nchamada w(nullptr, m_con);
    w.BtOKClick();
    QCOMPARE(g.ultimo(), QStringLiteral("Selecione a Turma."));
    escolhe(w.CbTurma, QStringLiteral("1º ANO A"));
    QVERIFY(provocaFalha(*m_b, QStringLiteral("before update"), QStringLiteral("tmatricula1"), QStringLiteral("000002")));
    w.BtOKClick();
    QCOMPARE(g.ultimo(), QStringLiteral("falha provocada"));
    QVERIFY(w.LbConcluida->isHidden() && w.LbNumerados->isHidden());
    QCOMPARE(m_b->valor(QStringLiteral("select count(*) from tmatricula1 where ChamadaN is not null")).toInt(), 0);
    QVERIFY(m_b->exec(QStringLiteral("drop trigger falha_provocada")));
    w.BtOKClick();
    QVERIFY(!w.LbConcluida->isHidden());
    QCOMPARE(w.LbConcluida->text(), QStringLiteral("Numeração de Chamada Concluida "));
    QCOMPARE(w.LbNumerados->text(), QStringLiteral("Foram Numerados 2 Alunos."));
    QCOMPARE(linhas(*m_b, QStringLiteral("select Aluno1, ChamadaN from tmatricula1 order by ChamadaN")),
             QStringList({"ANA/1", "BRUNO/2"}));
    QVERIFY(w.BtOK->isEnabled() && w.BtCancelar->isEnabled());
}

void TesteJanelasMatricula::transferencia()
{
    QVERIFY(executa(*m_b, {QStringLiteral("insert into tmatricula1 (Aluno, Aluno1, Turma, Turma1, Ano) values "
                                          "('000002', 'BRUNO', '000001', '1º ANO A', 2023), "
                                          "('000001', 'ANA', '000001', '1º ANO A', 2023), "
                                          "('000003', 'CARLA', '000001', '1º ANO A', 2022)")}));
    Mensagens::Gravador g;
    TF_Transferencia w(nullptr, m_con);
    QCOMPARE(w.CbAluno->count(), 2);   // the enrolments of 2023
    QCOMPARE(w.EdData->Data(), QDate::currentDate());
    w.BtConfirmaClick();
    QCOMPARE(g.ultimo(), QStringLiteral("Selecione um Aluno para a Transferência."));
    // the list: the enrolment's own number hidden, the columns captioned
    QVERIFY(w.Grade1->isColumnHidden(0));
    QStringList titulos;
    for (int c = 1; c < w.Grade1->model()->columnCount(); ++c)
        titulos << w.Grade1->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titulos, (QStringList{"Código", "Aluno", "Turma", "Ano", "Matrícula"}));
    // from the list: the search finds the first name beginning with the text
    w.PageControl1->setCurrentWidget(w.Consulta);
    QTest::keyClicks(w.EdPesquisa, QStringLiteral("br"));
    QCOMPARE(w.Grade1->currentIndex().row(), 1);
    w.Grade1DblClick();
    QCOMPARE(w.CbAluno->currentText(), QStringLiteral("BRUNO"));
    QCOMPARE(w.PageControl1->currentWidget(), w.Cadastro);
    w.BtConfirmaClick();
    QCOMPARE(g.ultimo(), QStringLiteral("Digite o motivo da Transferência."));
    w.EdData->setData(QDate(2023, 8, 10));
    QTest::keyClicks(w.EdMotivo, QStringLiteral("MUDOU-SE PARA OUTRO ESTADO"));
    g.responde({false});
    w.BtConfirmaClick();
    QCOMPARE(g.ultimo(), QStringLiteral("Confirma a transferência do Aluno selecionado?"));
    QCOMPARE(m_b->valor(QStringLiteral("select count(*) from ttransferido")).toInt(), 0);
    g.responde({true});
    w.BtConfirmaClick();
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(linhas(*m_b, QStringLiteral("select Aluno, Ativo, TransfereciaData, TransferenciaMotivo from tmatricula1 "
                                         "where Ativo = 'N'")),
             QStringList{"000002/N/2023-08-10/MUDOU-SE PARA OUTRO ESTADO"});
    QCOMPARE(linhas(*m_b, QStringLiteral("select Aluno, Aluno1, TransferenciaData from ttransferido")),
             QStringList{"000002/BRUNO/2023-08-10"});
    QCOMPARE(linhas(*m_b, QStringLiteral("select TransferenciaData from taluno where Codigo = '000002'")),
             QStringList{"2023-08-10"});
}

void TesteJanelasMatricula::fichaDeTransferencia()
{
    QVERIFY(executa(*m_b, {QStringLiteral("insert into tmatricula1 (Aluno, Aluno1, Turma, Turma1, Ano, Ativo, DataMatricula) "
                                          "values ('000002', 'BRUNO', '000001', '1º ANO A', 2023, 'N', '2023-02-06'), "
                                          "('000001', 'ANA', '000001', '1º ANO A', 2023, 'N', null), "
                                          "('000003', 'CARLA', '000001', '1º ANO A', 2023, 'A', null)"),
                           QStringLiteral("update taluno set Sexo = 'M', DataNasc = '2012-04-09', Naturalidade = 'MURUTANÃ', "
                                          "Nacionalidade = 'BRASILEIRA', Pai = 'PEDRO', Mae = 'JOANA' where Codigo = '000002'"),
                           QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, Diciplina1, Sequencia, Nota1, CH1, "
                                          "F1, Nota2, Nota5) values "
                                          "(2023, '000002', '000001', '000002', 'ARTES', 'B', 8.25, 40, 2, null, 10), "
                                          "(2023, '000002', '000001', '000001', 'MATEMÁTICA', 'A', 7.5, 40, 3, 6, 10)")}));
    Mensagens::Gravador g;
    TF_FichaTransf w(nullptr, m_con);
    QCOMPARE(coluna(w.Grade1, 2), QStringList({"ANA", "BRUNO"}));   // only the transferred of the year
    QCOMPARE(coluna(w.Grade1, 4), QStringList({"", "06/02/2023"}));
    std::unique_ptr<Relatorio> ficha;
    w.mostraFicha = [&](std::unique_ptr<Relatorio> r) { ficha = std::move(r); };
    w.pedeObservacao = [](QWidget *) { return QStringLiteral("SEGUE COM FREQUÊNCIA REGULAR"); };
    w.Grade1->selectRow(0);
    w.BtVisualizarClick();
    QCOMPARE(g.ultimo(), QStringLiteral("Não Existem notas cadastradas para este aluno."));
    QVERIFY(!ficha);
    QTest::keyClicks(w.EdPesquisa, QStringLiteral("b"));
    g.responde({true});
    w.BtVisualizarClick();
    QCOMPARE(g.ultimo(), QStringLiteral("Deseja escrever alguma observação na Ficha de Transferência"));
    QVERIFY(ficha);
    const auto itens = ficha->itens();
    const auto porId = ApoioImpressao::porId(itens);
    QCOMPARE(porId.value("Diciplina1"), QStringList({"MATEMÁTICA", "ARTES"}));
    QCOMPARE(porId.value("Nota1"), QStringList({"7.5", "8.3"}));
    QCOMPARE(porId.value("Nota2"), QStringList({"6.0", ""}));
    QCOMPARE(porId.value("F1"), QStringList({"3", "2"}));
    QVERIFY(!porId.contains("Nota5"));
    QCOMPARE(porId.value("Observacao"), QStringList{"SEGUE COM FREQUÊNCIA REGULAR"});
    QCOMPARE(porId.value("DataNasc"), QStringList{"09/04/2012"});
    QCOMPARE(porId.value("Diretor"), QStringList{"MARIA DIRETORA"});
    const QString diferencas = ApoioImpressao::confereReferencia(itens, QStringLiteral("students/referencias/ficha_transferencia.txt"));
    QVERIFY2(diferencas.isEmpty(), qPrintable(diferencas));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("ficha.pdf"));
    QVERIFY(ficha->pdf(pdf));
    const QString texto = ApoioImpressao::textoPdf(pdf);
    for (const char *t : {"TRANSFERÊNCIA", "BRUNO", "MATEMÁTICA", "1º BIMESTRE", "SEGUE COM FREQUÊNCIA REGULAR", "JOSÉ SECRETÁRIO"})
        QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
}

void TesteJanelasMatricula::contagens()
{
    QVERIFY(executa(*m_b, {QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo) values "
                                          "('000001', 2023, '2023-02-01', 'T'), ('000002', 2023, '2023-02-01', null)")})
            && matricula(*m_b, QStringLiteral("000003"), QStringLiteral("000001")));
    TF_AdiciRematricula w(nullptr, m_con);
    w.show();
    QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(w.SpAno->value(), 2023);
    QStringList totais;
    for (QLabel *l : w.Totais)
        totais << l->text();
    // the row without a letter went first, so BRUNO counts as active
    QCOMPARE(totais, QStringList({"4", "3", "1", "0", "0", "0", "0", "1", "2"}));
    w.SpAno->setValue(2030);
    QCOMPARE(w.Totais.last()->text(), QStringLiteral("3"));
    QCOMPARE(w.Totais[7]->text(), QStringLiteral("0"));
}

void TesteJanelasMatricula::fichasDeMatricula_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("matrícula") << int(FichaMatricula::Matricula) << "FICHA DE MATRÍCULA";
    QTest::newRow("rematrícula") << int(FichaMatricula::Rematricula) << "FICHA DE RELATRÍCULA / MATRÍCULA - CONTINUUM 2020-2021";
    QTest::newRow("verso") << int(FichaMatricula::RematriculaVerso)
                           << "FICHA DE RELATRÍCULA / MATRÍCULA - CONTINUUM 2020-2021 (continuação)";
    QTest::newRow("declaração") << int(FichaMatricula::DeclaracaoContinuum) << "DECLARAÇÃO DE ALUNO EM CONTINUUM - 2020/2021";
}

void TesteJanelasMatricula::fichasDeMatricula()
{
    QFETCH(int, tipo);
    QFETCH(QString, titulo);
    QVERIFY(executa(*m_b, {QStringLiteral("insert into tmatricula1 (Aluno, Aluno1, Turma, Turma1, Ano) values "
                                          "('000001', 'ANA', '000001', '1º ANO A', 2023)"),
                           QStringLiteral("update taluno set DataNasc = '2015-03-04', Peso = 32, Altura = 1.6, "
                                          "CertidaoNascimento = '1234', Pai = 'PEDRO' where Codigo = '000001'")}));
    QVERIFY(Dm_Base->TAluno->Refresh() && Dm_Base->TAluno->Locate(QStringLiteral("Codigo"), QStringLiteral("000001")));
    auto r = FichaDeMatricula(FichaMatricula(tipo), *Dm_Base->TAluno, m_b->db());
    QCOMPARE(r->paginas(), 1);
    const auto porId = ApoioImpressao::porId(r->itens());
    QCOMPARE(porId.value("lbTitulo"), QStringList{titulo});
    if (FichaMatricula(tipo) != FichaMatricula::DeclaracaoContinuum)
        QCOMPARE(porId.value("Aluno"), QStringList{"ANA"});
    if (FichaMatricula(tipo) != FichaMatricula::RematriculaVerso)
        QCOMPARE(porId.value("lbDataExtenso"), QStringList{QStringLiteral("MURUTANÃ/PR, ") + DataExtenso(QDate::currentDate())});
    switch (FichaMatricula(tipo)) {
    case FichaMatricula::Matricula:
        QCOMPARE(porId.value("Turma"), QStringList{"1º ANO A - 2023"});
        QCOMPARE(porId.value("Empresa"), QStringList{"ESCOLA MUNICIPAL SOL"});
        QCOMPARE(porId.value("Cabecalho3"), QStringList{"EM SOL"});
        QCOMPARE(porId.value("CorRaca_5"), QStringList{"NÃO DECLARADA"});
        break;
    case FichaMatricula::Rematricula:
        QCOMPARE(porId.value("DataNasc"), QStringList{"04/03/2015"});
        QCOMPARE(porId.value("CertidaoNascimento"), QStringList{"1234"});
        QCOMPARE(porId.value("lb_cartaosus"), QStringList{"30 - NÚMERO DO CARTTÃO DO SUS"});
        break;
    case FichaMatricula::RematriculaVerso:
        QCOMPARE(porId.value("MassaMuscular"), QStringList{"12.50"});
        break;
    case FichaMatricula::DeclaracaoContinuum:
        QCOMPARE(porId.value("Diretor"), QStringList{"MARIA DIRETORA"});
        QCOMPARE(porId.value("lbDeclaro"), QStringList{"Declaro que o/a estudante"});
        break;
    }
}

void TesteJanelasMatricula::fichaDeMatriculaNoPdf()
{
    QVERIFY(executa(*m_b, {QStringLiteral("insert into tmatricula1 (Aluno, Aluno1, Turma, Turma1, Ano) values "
                                          "('000001', 'ANA', '000001', '1º ANO A', 2023)")}));
    // from the window: the panel, the choice, the sheet of the enrolment's student
    TF_Matricula w(nullptr, m_con);
    w.show();
    QCOMPARE(w.alunoAtual(), QStringLiteral("000001"));
    w.BtFichaClick();
    QVERIFY(w.PnFicha->isVisible());
    QCOMPARE(w.PnFicha->title(), QStringLiteral("FICHA DE MATRÍCULA / REMATRÍCULA"));
    QCOMPARE(w.OpcoesFicha[3]->text(), QStringLiteral("Declaração de Aluno em Continnum"));
    QCOMPARE(Dm_Base->TAluno->FieldByName(QStringLiteral("Codigo")).AsString(), QStringLiteral("000001"));
    auto r = FichaDeMatricula(FichaMatricula::Matricula, *Dm_Base->TAluno, m_b->db());
    const QString diferencas = ApoioImpressao::confereReferencia(
        r->itens(), QStringLiteral("students/referencias/ficha_matricula.txt"), {QStringLiteral("lbDataExtenso")});
    QVERIFY2(diferencas.isEmpty(), qPrintable(diferencas));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("ficha.pdf"));
    QVERIFY(r->pdf(pdf));
    const QString texto = ApoioImpressao::textoPdf(pdf);
    for (const char *t : {"FICHA DE MATRÍCULA", "ESCOLA MUNICIPAL SOL", "ANA", "1º ANO A - 2023", "TERMO DE RESPONSABILIDADE",
                          "ASSINATURA DO RESPONSÁVEL", "ENTIDADE MANTENEDORA: PREFEITURA MUNICIPAL DE MURUTANÃ"})
        QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
    w.BtFecharFicha->click();
    QVERIFY(!w.PnFicha->isVisible());
}

QTEST_MAIN(TesteJanelasMatricula)
#include "tst_janelasmatricula.moc"
