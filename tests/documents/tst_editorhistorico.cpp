// The transcript editor offscreen against the server: the views (mode and position), subjects
// added and deleted, the series year deleted, the school header registered, marks edited in
// the grid and in the row panel, the remark, a year built; and the year header dialog.
#include "ApoioHistorico.h"
#include "CabecalhoAnoHistorico.h"
#include "ControlesVinculados.h"
#include "EditorHistorico.h"
#include "Escolhas.h"
#include "ModeloLinhas.h"

#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest/QTest>
#include <memory>

using namespace ApoioHistorico;

namespace {

const QString Colunas = QStringLiteral("select Disciplina, Ano, Estabelecimento, Serie6, CH6, C6 from thistorico1 "
                                       "where Serie = '000006' order by Ano, Disciplina, Estabelecimento");

} // namespace

class TesteEditorHistorico : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void visoes_data();
    void visoes();
    void aberturaPeloSistema();
    void adicionaRecusas();
    void adicionaNaVisao();
    void adicionaPedeOCabecalho();
    void adicionaNaEja();
    void excluiDisciplina();
    void excluiAnoDaSerie();
    void registraUnidadeEscolar();
    void editaNaGrade();
    void painelDaLinha();
    void observacoes();
    void montaAno();
    void cabecalho_data();
    void cabecalho();
    void cabecalhoTituloEResultado();

private:
    // The editor of a student, shown.
    TF_Historico1 *abre(const QString &aluno);
    // The subjects the view shows, by name, in its order.
    QStringList materias() const;
    // The titles of the grid's columns shown, and the fields they show.
    QStringList colunasVistas() const;
    void escolheVisao(QRadioButton *modo, int posicao);

    std::unique_ptr<BancoTeste> m_banco;
    std::unique_ptr<TF_Historico1> m_janela;
};

void TesteEditorHistorico::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    Contexto().reinicia();
    Contexto().AnoBase = 2023;
    Contexto().TipoUsuario = QStringLiteral("A");
}

void TesteEditorHistorico::init()
{
    m_banco->esvaziaTabelas();
    QVERIFY(escola(*m_banco));
    QVERIFY(transcricao(*m_banco));
}

void TesteEditorHistorico::cleanup() { m_janela.reset(); }

void TesteEditorHistorico::cleanupTestCase() { m_banco.reset(); }

TF_Historico1 *TesteEditorHistorico::abre(const QString &aluno)
{
    Contexto().AlunoSelecionado = aluno;
    m_janela = std::make_unique<TF_Historico1>(nullptr, m_banco->nomeConexao());
    m_janela->show();
    return m_janela.get();
}

QStringList TesteEditorHistorico::materias() const
{
    QStringList r;
    for (int i = 0; i < m_janela->Linhas->rowCount(); ++i)
        r << m_janela->Linhas->index(i, 0).data().toString();
    return r;
}

QStringList TesteEditorHistorico::colunasVistas() const
{
    QStringList r;
    const QStringList campos = SeriesHistorico::colunasGrade();
    for (int c = 0; c < m_janela->Linhas->columnCount(); ++c)
        if (!m_janela->Grade1->isColumnHidden(c))
            r << m_janela->Linhas->headerData(c, Qt::Horizontal).toString() + u':' + campos[c];
    return r;
}

void TesteEditorHistorico::escolheVisao(QRadioButton *modo, int posicao)
{
    modo->click();
    QListWidget *l = modo == m_janela->RadioButton1 ? m_janela->Lista2
                     : modo == m_janela->RadioButton2 ? m_janela->Lista1
                                                        : m_janela->Lista3;
    QVERIFY(l->isVisible());
    l->setCurrentRow(posicao);
}

// Mode x position: the caption of the view, the columns shown and the rows of that code and,
// outside adult education, of that course system.
void TesteEditorHistorico::visoes_data()
{
    QTest::addColumn<int>("modo");   // 1 Série, 2 Ano, 3 EJA
    QTest::addColumn<int>("posicao");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("colunas");
    QTest::addColumn<QString>("linhas");
    QTest::newRow("6ª série") << 1 << 5 << "Editando 6ª Série"
                              << "Disciplinas:Disciplina1,Nota Final:Serie6,A.D.:AD6,Faltas:F6,C.H.:CH6"
                              << "MATEMÁTICA,PORTUGUÊS,CIÊNCIAS";
    QTest::newRow("6º ano") << 2 << 5 << "Editando 6º Ano"
                            << "Disciplinas:Disciplina1,Nota Final:Serie6,A.D.:AD6,Faltas:F6,C.H.:CH6"
                            << "HISTÓRIA,MATEMÁTICA";
    QTest::newRow("1ª série, vazia") << 1 << 0 << "Editando 1ª Série"
                                     << "Disciplinas:Disciplina1,Nota Final:Serie1,A.D.:AD1,Faltas:F1,C.H.:CH1" << "";
    QTest::newRow("9º ano") << 2 << 8 << "Editando 9º Ano"
                            << "Disciplinas:Disciplina1,Nota Final:Serie9,A.D.:AD9,Faltas:F9,C.H.:CH9" << "";
    QTest::newRow("EJA III") << 3 << 2 << "Editando EJA EST III"
                             << "Disciplinas:Disciplina1,Nota Final:EJA3,A.D.:ADE3,Faltas:FE3,C.H.:CHE3"
                             << "MATEMÁTICA";
    QTest::newRow("EJA I") << 3 << 0 << "Editando EJA EST I"
                           << "Disciplinas:Disciplina1,Nota Final:EJA1,A.D.:ADE1,Faltas:FE1,C.H.:CHE1" << "";
}

void TesteEditorHistorico::visoes()
{
    QFETCH(int, modo);
    QFETCH(int, posicao);
    QFETCH(QString, titulo);
    QFETCH(QString, colunas);
    QFETCH(QString, linhas);
    TF_Historico1 *j = abre(QStringLiteral("000001"));
    QRadioButton *botao = modo == 1 ? j->RadioButton1 : modo == 2 ? j->RadioButton2 : j->RadioButton3;
    escolheVisao(botao, posicao);
    QCOMPARE(j->Panel8->text(), titulo);
    QCOMPARE(colunasVistas().join(u','), colunas);
    QCOMPARE(materias().join(u','), linhas);
    // the number edits of lessons and absences are shown in adult education only
    QCOMPARE(j->RxAD->isVisible(), modo == 3);
    QCOMPARE(j->RxFalta->isVisible(), modo == 3);
    QCOMPARE(j->TipoEnsino(), modo == 3 ? QStringLiteral("E") : QStringLiteral("F"));
    QVERIFY(!j->BtEditar->isEnabled());
    QVERIFY(j->BtGravar->isEnabled() && j->BtCancelar->isEnabled());
}

// An eight-year student opens on the 1st "série"; a nine-year student on every row of the
// transcript until "Ano" is clicked, which shows the 1st "ano". The student line and caption.
void TesteEditorHistorico::aberturaPeloSistema()
{
    QVERIFY(m_banco->exec(QStringLiteral("insert into thistorico1 (Serie, Ano, Estabelecimento, Aluno, Disciplina, "
                                         "Disciplina1, Serie1, C1) values ('000001', 2017, 'E', '000002', '000001', "
                                         "'MATEMÁTICA', '6.0', 9), ('000003', 2019, 'E', '000002', '000002', "
                                         "'PORTUGUÊS', '7.0', 9)")));
    QVERIFY(m_banco->exec(QStringLiteral("insert into tmatricula1 (Aluno, Turma, Turma1, Ano) values "
                                         "('000002', '000001', '6º ANO A', 2023)")));
    TF_Historico1 *j = abre(QStringLiteral("000001"));
    QCOMPARE(j->windowTitle(), QStringLiteral("Edição do Historico Escolar do Aluno.: ANA"));
    QCOMPARE(j->Panel6->text(),
             QStringLiteral("Aluno: ANA       -  Última Série: Não matriculado  Modalidade:  8 anos"));
    QCOMPARE(j->Panel8->text(), QStringLiteral("Editando 1ª Série"));
    QVERIFY(j->Lista2->isVisible() && !j->Lista1->isVisible());

    j = abre(QStringLiteral("000002"));
    QCOMPARE(j->Panel6->text(),
             QStringLiteral("Aluno: BRUNO       -  Última Série: 6º ANO A - 2023  Modalidade:  9 anos"));
    QCOMPARE(j->Panel8->text(), QStringLiteral("EDITANDO"));
    QCOMPARE(materias(), (QStringList{"MATEMÁTICA", "PORTUGUÊS"}));
    QCOMPARE(colunasVistas().first(), QStringLiteral("Disciplinas:Disciplina1"));
    QCOMPARE(colunasVistas().at(1), QStringLiteral("Nota Final:Serie9"));
    j->RadioButton2->click();
    QCOMPARE(j->Panel8->text(), QStringLiteral("Editando 1º Ano"));
    QCOMPARE(materias(), QStringList{QStringLiteral("MATEMÁTICA")});
}

// What "Adicionar" refuses, each with nothing written: no subject, a subject the view has,
// hours that are not a whole number.
void TesteEditorHistorico::adicionaRecusas()
{
    TF_Historico1 *j = abre(QStringLiteral("000001"));
    escolheVisao(j->RadioButton1, 5);
    const QStringList antes = linhas(*m_banco, Colunas);
    Mensagens::Gravador msgs;
    j->BitBtn1->click();
    QCOMPARE(msgs.ultimo(), QStringLiteral("Selecione uma Disciplina para ser Adicionada"));
    QVERIFY(j->Db1->escolhe(QStringLiteral("000003")));   // CIÊNCIAS, of the other school
    j->BitBtn1->click();
    QCOMPARE(msgs.ultimo(), QStringLiteral("Impossivel Adicionar Disciplina. Disciplina já lançada,\n"
                                           "Para modificar, exclua a disciplina primeiro."));
    QVERIFY(j->Db1->escolhe(QStringLiteral("000004")));
    j->CargaCH->setText(QStringLiteral("8O"));
    j->BitBtn1->click();
    QCOMPARE(msgs.ultimo(), QStringLiteral("C.H. deve ser um número inteiro"));
    QCOMPARE(msgs.textos().size(), 3);
    QCOMPARE(linhas(*m_banco, Colunas), antes);
}

// A subject added to a view with a header: the header of the row the user is on, the mark as
// typed ("," becoming "."), the hours, the course system; lessons and absences 0 from the 5th
// "série" on. The same subject in another view is accepted.
void TesteEditorHistorico::adicionaNaVisao()
{
    TF_Historico1 *j = abre(QStringLiteral("000001"));
    escolheVisao(j->RadioButton1, 5);
    Mensagens::Gravador msgs;
    QVERIFY(j->Db1->escolhe(QStringLiteral("000004")));
    j->CargaCH->setText(QStringLiteral("40"));
    j->EditNota->clear();
    QTest::keyClicks(j->EditNota, QStringLiteral("7,5"));
    j->BitBtn1->click();
    QVERIFY2(msgs.textos().isEmpty(), qPrintable(msgs.textos().join(u'|')));
    QCOMPARE(linhas(*m_banco, QStringLiteral("select Serie, Ano, Estabelecimento, Cidade, Estado, Aluno1, Disciplina1, "
                                             "Serie6, CH6, C6, AD6, F6, Modalidade, Resultado, DiasLetivos from "
                                             "thistorico1 where Disciplina = '000004'")),
             QStringList{QStringLiteral("000006/2019/ESCOLA MUNICIPAL AURORA/VILA NOVA/PE/ANA/ARTES/7.5/40/8/0/0/S/"
                                        "Aprovado(a)/200")});
    QCOMPARE(materias(), (QStringList{"MATEMÁTICA", "PORTUGUÊS", "CIÊNCIAS", "ARTES"}));
    QCOMPARE(j->EditNota->text(), QStringLiteral("0,0"));
    // the 6º ano holds no ARTES
    escolheVisao(j->RadioButton2, 5);
    QVERIFY(j->Db1->escolhe(QStringLiteral("000004")));
    j->BitBtn1->click();
    QVERIFY(msgs.textos().isEmpty());
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from thistorico1 where Disciplina = '000004'")).toInt(), 2);
}

// A view without a header: "Adicionar" asks for the year's header first; "Cancelar" adds
// nothing, "OK" adds the subject with that header.
void TesteEditorHistorico::adicionaPedeOCabecalho()
{
    TF_Historico1 *j = abre(QStringLiteral("000001"));
    escolheVisao(j->RadioButton1, 2);
    QVERIFY(materias().isEmpty());
    // saving an empty view writes no blank row
    j->BtGravar->click();
    j->BtEditarClick();
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from thistorico1")).toInt(), 6);
    QVERIFY(j->Db1->escolhe(QStringLiteral("000004")));
    Mensagens::Gravador msgs;
    bool perguntou = false;
    quandoAbrir<TF_Historico1A>(this, [&](TF_Historico1A *d) {
        perguntou = true;
        QCOMPARE(d->Panel2->text(), QStringLiteral("Histórico Escolar - Ensino Fundamental"));
        d->BitBtn1->click();
    });
    j->BitBtn1->click();
    QVERIFY(perguntou);
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from thistorico1 where Serie = '000003'")).toInt(), 0);

    quandoAbrir<TF_Historico1A>(this, [&](TF_Historico1A *d) {
        d->Edit1->setText(QStringLiteral("ESCOLA RURAL"));
        d->Edit2->setText(QStringLiteral("SERRA"));
        d->Edit3->setText(QStringLiteral("2016"));
        d->Edit4->setText(QStringLiteral("180"));
        d->BitBtn2->click();
    });
    j->CargaCH->setText(QStringLiteral("60"));
    j->BitBtn1->click();
    QVERIFY2(msgs.textos().isEmpty(), qPrintable(msgs.textos().join(u'|')));
    QCOMPARE(linhas(*m_banco, QStringLiteral("select Serie, Ano, Estabelecimento, Cidade, DiasLetivos, Serie3, CH3, C3, "
                                             "AD3, F3 from thistorico1 where Serie = '000003'")),
             QStringList{QStringLiteral("000003/2016/ESCOLA RURAL/SERRA/180/0,0/60/8/null/null")});
    QCOMPARE(materias(), QStringList{QStringLiteral("ARTES")});
    QCOMPARE(j->EdAno->text(), QStringLiteral("2016"));
}

// In adult education the stage decides the code and the group, and lessons and absences are
// written rounded (halves to the even number).
void TesteEditorHistorico::adicionaNaEja()
{
    TF_Historico1 *j = abre(QStringLiteral("000001"));
    escolheVisao(j->RadioButton3, 2);
    Mensagens::Gravador msgs;
    QVERIFY(j->Db1->escolhe(QStringLiteral("000002")));
    j->CargaCH->setText(QStringLiteral("100"));
    j->RxAD->setValue(40.5);
    j->RxFalta->setValue(3.5);
    j->EditNota->setText(QStringLiteral("8.0"));
    j->BitBtn1->click();
    QVERIFY(msgs.textos().isEmpty());
    QCOMPARE(linhas(*m_banco, QStringLiteral("select Serie, Ano, EJA3, ADE3, FE3, CHE3, CE3, Modalidade, C3 from "
                                             "thistorico1 where Disciplina = '000002' and Serie = '000016'")),
             QStringList{QStringLiteral("000016/2021/8.0/40/4/100/0/E/null")});
}

void TesteEditorHistorico::excluiDisciplina()
{
    TF_Historico1 *j = abre(QStringLiteral("000001"));
    escolheVisao(j->RadioButton1, 5);
    Mensagens::Gravador msgs(false);
    j->Grade1->setCurrentIndex(j->Linhas->index(1, 0));   // PORTUGUÊS
    j->BitBtn9->click();
    QCOMPARE(msgs.ultimo(), QStringLiteral("Confirma a eliminação do Registro da Disciplina?"));
    QCOMPARE(materias().size(), 3);
    msgs.responde({true});
    j->BitBtn9->click();
    QCOMPARE(materias(), (QStringList{"MATEMÁTICA", "CIÊNCIAS"}));
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from thistorico1 where Disciplina = '000002'")).toInt(), 0);
    escolheVisao(j->RadioButton1, 0);
    msgs.limpa();
    j->BitBtn9->click();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Não existe disciplinas para excluir.")});
}

// Deleting the series year takes the rows of that year, code and school in the view's course
// system: the same year in the nine-year system and at another school stay.
void TesteEditorHistorico::excluiAnoDaSerie()
{
    TF_Historico1 *j = abre(QStringLiteral("000001"));
    escolheVisao(j->RadioButton1, 5);
    Mensagens::Gravador msgs(true);
    j->BitBtn2->click();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Confirma a eliminação do Registro?")});
    QCOMPARE(linhas(*m_banco, QStringLiteral("select Ano, Disciplina, Estabelecimento, C6 from thistorico1 "
                                             "where Serie = '000006' order by Ano, Disciplina")),
             (QStringList{"2019/000003/ESCOLA ESTADUAL/8", "2019/000005/ESCOLA MUNICIPAL AURORA/9",
                          "2020/000001/ESCOLA MUNICIPAL AURORA/9"}));
    QCOMPARE(materias(), QStringList{QStringLiteral("CIÊNCIAS")});
    escolheVisao(j->RadioButton1, 1);
    msgs.limpa();
    j->BitBtn2->click();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Não existe disciplinas para excluir.")});
}

// "Registra Unidade Escolar": the dialog starts from the header of the row the user is on; "OK"
// writes its header on every row of the view, "Cancelar" writes nothing.
void TesteEditorHistorico::registraUnidadeEscolar()
{
    TF_Historico1 *j = abre(QStringLiteral("000001"));
    escolheVisao(j->RadioButton2, 5);
    j->Grade1->setCurrentIndex(j->Linhas->index(1, 0));   // MATEMÁTICA of 2020
    QString visto;
    quandoAbrir<TF_Historico1A>(this, [&](TF_Historico1A *d) {
        visto = d->Edit1->text() + u'/' + d->Edit3->text() + u'/' + d->Edit4->text();
        d->Edit1->setText(QStringLiteral("ESCOLA NOVA"));
        d->Edit3->setText(QStringLiteral("2020"));
        d->RadioGroup1->setValor(QStringLiteral("Reprovado(a)"));
        d->BitBtn1->click();
    });
    const QString sql = QStringLiteral("select Disciplina, Ano, Estabelecimento, Resultado from thistorico1 "
                                       "where C6 = 9 order by Disciplina");
    const QStringList antes = linhas(*m_banco, sql);
    j->BitBtn3->click();
    QCOMPARE(visto, QStringLiteral("ESCOLA MUNICIPAL AURORA/2020/200"));
    QCOMPARE(linhas(*m_banco, sql), antes);

    quandoAbrir<TF_Historico1A>(this, [&](TF_Historico1A *d) {
        d->Edit1->setText(QStringLiteral("ESCOLA NOVA"));
        d->Edit5->clear();
        QTest::keyClicks(d->Edit5, QStringLiteral("ba"));
        d->RadioGroup1->setValor(QStringLiteral("Reprovado(a)"));
        d->BitBtn2->click();
    });
    j->BitBtn3->click();
    QCOMPARE(linhas(*m_banco, QStringLiteral("select Disciplina, Ano, Estabelecimento, Estado, Resultado from "
                                             "thistorico1 where C6 = 9 order by Disciplina")),
             (QStringList{"000001/2020/ESCOLA NOVA/BA/Reprovado(a)", "000005/2020/ESCOLA NOVA/BA/Reprovado(a)"}));
    QCOMPARE(j->EdEstabelecimento->text(), QStringLiteral("ESCOLA NOVA"));
}

// Marks typed in the grid: refused when a whole number is not one; kept on "Gravar Edição";
// "Cancelar Edição" brings back what was read.
void TesteEditorHistorico::editaNaGrade()
{
    TF_Historico1 *j = abre(QStringLiteral("000001"));
    escolheVisao(j->RadioButton1, 5);
    Mensagens::Gravador msgs;
    ModeloLinhas *m = j->Linhas;
    const int nota = SeriesHistorico::colunasGrade().indexOf(QStringLiteral("Serie6"));
    const int ch = SeriesHistorico::colunasGrade().indexOf(QStringLiteral("CH6"));
    QVERIFY(!m->setData(m->index(0, ch), QStringLiteral("80h")));
    QCOMPARE(msgs.ultimo(), QStringLiteral("C.H. deve ser um número inteiro"));
    QVERIFY(m->setData(m->index(0, nota), QStringLiteral("9.5")));
    QVERIFY(m->setData(m->index(0, ch), QStringLiteral("100")));
    j->BtGravar->click();
    QCOMPARE(linhas(*m_banco, QStringLiteral("select Serie6, CH6 from thistorico1 where Disciplina = '000001' and Ano = 2019")),
             QStringList{QStringLiteral("9.5/100")});
    QVERIFY(j->BtEditar->isEnabled() && !j->BtGravar->isEnabled());

    QVERIFY(m->setData(m->index(1, nota), QStringLiteral("DISP")));
    QVERIFY(j->BtGravar->isEnabled());
    j->BtCancelar->click();
    QCOMPARE(m->index(1, nota).data().toString(), QStringLiteral("8.0"));
    QCOMPARE(j->Panel8->text(), QString());
    // a change left in the grid is written by the view switch
    QVERIFY(m->setData(m->index(1, nota), QStringLiteral("DISP")));
    escolheVisao(j->RadioButton1, 4);
    QCOMPARE(m_banco->valor(QStringLiteral("select Serie6 from thistorico1 where Disciplina = '000002'")).toString(),
             QStringLiteral("DISP"));
}

// The row panel edits the view's group of the row; "Grava / Sai" saves and hides it.
void TesteEditorHistorico::painelDaLinha()
{
    TF_Historico1 *j = abre(QStringLiteral("000001"));
    escolheVisao(j->RadioButton1, 5);
    j->Grade1->setCurrentIndex(j->Linhas->index(1, 0));
    j->Grade1DblClick();
    QVERIFY(j->Panel13->isVisible());
    QCOMPARE(j->EdDisciplina->text(), QStringLiteral("PORTUGUÊS"));
    QCOMPARE(j->LbEscolaAno->text(), QStringLiteral("ESCOLA MUNICIPAL AURORA - 2019"));
    QCOMPARE(j->EdNotaFinal->text() + u'/' + j->EdCH->text() + u'/' + j->EdAulasDadas->text(), QStringLiteral("8.0/120/"));
    j->EdNotaFinal->clear();
    QTest::keyClicks(j->EdNotaFinal, QStringLiteral("8,5"));
    j->EdAulasDadas->setText(QStringLiteral("160"));
    j->EdCH->setText(QStringLiteral("110"));
    Mensagens::Gravador msgs;
    j->BitBtn11->click();
    QVERIFY(msgs.textos().isEmpty());
    QVERIFY(!j->Panel13->isVisible());
    QCOMPARE(linhas(*m_banco, QStringLiteral("select Serie6, AD6, F6, CH6 from thistorico1 where Disciplina = '000002'")),
             QStringList{QStringLiteral("8.5/160/0/110")});
}

// "Observações": the student's remark, written on "OK", left on "Cancel".
void TesteEditorHistorico::observacoes()
{
    QVERIFY(m_banco->exec(QStringLiteral("update taluno set ObsHistorico1 = 'ANTERIOR' where Codigo = '000001'")));
    TF_Historico1 *j = abre(QStringLiteral("000001"));
    QString padrao;
    int tamanho = 0;
    quandoAbrir<QInputDialog>(this, [&](QInputDialog *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Observação para Ensino Fundamental"));
        QCOMPARE(d->labelText(), QStringLiteral("Digite a Observação"));
        padrao = d->textValue();
        tamanho = d->findChild<QLineEdit *>()->maxLength();
        d->setTextValue(QStringLiteral("CONCLUIU O ENSINO FUNDAMENTAL"));
        d->reject();
    });
    j->BitBtn8->click();
    QCOMPARE(padrao, QStringLiteral("ANTERIOR"));
    QCOMPARE(tamanho, 200);
    QCOMPARE(m_banco->valor(QStringLiteral("select ObsHistorico1 from taluno where Codigo = '000001'")).toString(),
             QStringLiteral("ANTERIOR"));
    quandoAbrir<QInputDialog>(this, [&](QInputDialog *d) {
        d->setTextValue(QStringLiteral("CONCLUIU O ENSINO FUNDAMENTAL"));
        d->accept();
    });
    j->BitBtn8->click();
    QCOMPARE(m_banco->valor(QStringLiteral("select ObsHistorico1 from taluno where Codigo = '000001'")).toString(),
             QStringLiteral("CONCLUIU O ENSINO FUNDAMENTAL"));
}

// "ANO PARA MONTAR": a year that is not a whole number builds nothing; a year builds the
// transcript rows from the grade book and the view shows them.
void TesteEditorHistorico::montaAno()
{
    QVERIFY(nota(*m_banco, QStringLiteral("000001"), QStringLiteral("000001"), QStringLiteral("6,7,8,9,")));
    TF_Historico1 *j = abre(QStringLiteral("000001"));
    j->BitBtn12->click();
    QVERIFY(j->Panel15->isVisible());
    Mensagens::Gravador msgs;
    j->Edit2->setText(QStringLiteral("2O23"));
    j->BitBtn13->click();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Ano deve ser um número inteiro")});
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from tresultado")).toInt(), 0);
    QVERIFY(j->Panel15->isVisible());
    j->Edit2->setText(QStringLiteral("2023"));
    j->BitBtn13->click();
    QCOMPARE(msgs.textos().size(), 1);
    QVERIFY(!j->Panel15->isVisible());
    QCOMPARE(linhas(*m_banco, QStringLiteral("select Ano, Disciplina, Serie6, C6 from thistorico1 where Ano = 2023")),
             QStringList{QStringLiteral("2023/000001/7.5/8")});
    escolheVisao(j->RadioButton1, 5);
    QVERIFY(materias().contains(QStringLiteral("MATEMÁTICA")));
    QCOMPARE(materias().size(), 4);
}

// The header dialog: a year or school days that are not whole numbers stop "OK" with their
// message, nothing copied and the dialog open.
void TesteEditorHistorico::cabecalho_data()
{
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("dias");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("ano com letra") << "20l9" << "200" << "Ano deve ser um número inteiro";
    QTest::newRow("ano vazio") << "" << "200" << "Ano deve ser um número inteiro";
    QTest::newRow("dias com vírgula") << "2019" << "200,5" << "Dias letivos deve ser um número inteiro";
    QTest::newRow("dias grandes demais") << "2019" << "99999999999" << "Dias letivos deve ser um número inteiro";
}

void TesteEditorHistorico::cabecalho()
{
    QFETCH(QString, ano);
    QFETCH(QString, dias);
    QFETCH(QString, mensagem);
    DadosHistorico::Cabecalho c{QStringLiteral("ESCOLA"), QStringLiteral("CIDADE"), QStringLiteral("PE"),
                                QStringLiteral("Aprovado(a)"), 2018, 200};
    TF_Historico1A d(c, QStringLiteral("F"), nullptr, m_banco->nomeConexao());
    d.show();
    d.Edit1->setText(QStringLiteral("OUTRA"));
    d.Edit3->setText(ano);
    d.Edit4->setText(dias);
    Mensagens::Gravador msgs;
    d.BitBtn2->click();
    QCOMPARE(msgs.textos(), QStringList{mensagem});
    QVERIFY(d.isVisible());
    QCOMPARE(c.estabelecimento + u'/' + QString::number(c.ano) + u'/' + QString::number(c.diasLetivos),
             QStringLiteral("ESCOLA/2018/200"));
}

// The title by the course; the result shown from the buffer (none for a text that is none of
// the three, which "OK" then keeps).
void TesteEditorHistorico::cabecalhoTituloEResultado()
{
    DadosHistorico::Cabecalho c{QStringLiteral("ESCOLA"), {}, {}, QStringLiteral("Transferido"), 2018, 200};
    TF_Historico1A d(c, QStringLiteral("E"), nullptr, m_banco->nomeConexao());
    d.show();
    QCOMPARE(d.Panel2->text(), QStringLiteral("Histórico Escolar - EJA"));
    QCOMPARE(d.RadioGroup1->Valor(), QString());
    d.BitBtn2->click();
    QCOMPARE(c.resultado, QStringLiteral("Transferido"));

    c.resultado = QStringLiteral("Em curso");
    TF_Historico1A d2(c, QStringLiteral("F"), nullptr, m_banco->nomeConexao());
    d2.show();
    QCOMPARE(d2.RadioGroup1->Valor(), QStringLiteral("Em curso"));
    d2.Edit3->setText(QStringLiteral(" 2019 "));
    d2.BitBtn2->click();
    QCOMPARE(c.ano, 2019);
}

QTEST_MAIN(TesteEditorHistorico)
#include "tst_editorhistorico.moc"
