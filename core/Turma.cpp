/*
 * Runs the register of classes and prints the list of them for a year. TF_Turma hands TF_Cadastro
 * its datasets, fields, checks and deletion queries, then adds two panels: the years and shifts of
 * the class, edited through tTurmaAno, and a read-only timetable of 5 periods by 5 days.
 * PreencheQuadro rebuilds the timetable when the window is shown, when the data or the current
 * class changes while browsing, and after a save; a new record empties it. The timetable and the
 * report both take their year from Contexto().AnoBase. TF_R3::Lista builds the report on a query
 * reopened for that year, and Visualiza previews it.
 */
#include "Turma.h"
#include "Grade.h"

#include "Contexto.h"
#include "Grau.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "ModeloDataset.h"
#include "CelulasQuadro.h"
#include "ComboPesquisa.h"
#include "PainelDetalhe.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

TF_Turma *F_Turma = nullptr;

namespace {

// Evaluated in the constructor's initializer list, before any control exists, so Dm_Base must
// already be there with its datasets.
TF_Cadastro::Configuracao configTurma()
{
    TF_Cadastro::Configuracao c;
    c.titulo = QStringLiteral("Cadastro de turma");
    c.cabecalho = QStringLiteral("Cadastro de Turmas");
    c.dataset = Dm_Base->TTurma;
    c.consulta = Dm_Base->TTurma1;
    c.chave = TF_Cadastro::ChaveNova::Contador;
    c.contador = Contador::UltimoTurma;
    return c;
}

TXDBLookUp *lookup(Tabela *t, const QString &lista)
{
    auto *l = new TXDBLookUp;
    // The table is shared through Dm_Base: one that is already open is used as it stands, and one
    // opened here is left open.
    if (!t->Active())
        t->Open();
    l->setListSource(new ModeloDataset(t, {QStringLiteral("Codigo"), lista}, l));
    l->setKeyField(QStringLiteral("Codigo"));
    l->setListField(lista);
    return l;
}

// First column of the first row, or an empty text when the query fails, finds no row or finds a
// null. The SQL must name its parameter :codigo.
QString nomePorCodigo(const QSqlDatabase &db, const QString &sql, const QVariant &codigo)
{
    QSqlQuery q(db);
    q.prepare(sql);
    q.bindValue(QStringLiteral(":codigo"), codigo);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

// Column order of the timetable: index 0 is Monday, which the stored cells number as day 2.
const char *const kDias[] = {"SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA", "QUINTA-FEIRA", "SEXTA-FEIRA"};

} // namespace

TF_Turma::TF_Turma(QWidget *pai) : TF_Cadastro(configTurma(), pai)
{
    setObjectName(QStringLiteral("F_Turma"));
    Edit1 = adicionaCampo(QStringLiteral("Descrição da Turma"), QStringLiteral("Descricao"), CampoTexto(30, Caixa::Maiuscula));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    DBLookup1 = adicionaCampo(QStringLiteral("Ensino"), QStringLiteral("Grau"), lookup(Dm_Base->TGrau, QStringLiteral("Grau")));
    DBLookup1->setObjectName(QStringLiteral("DBLookup1"));

    // "Série/Ano" and the button that opens the series register
    DBLookup2 = lookup(Dm_Base->TSerie, QStringLiteral("Serie"));
    DBLookup2->setObjectName(QStringLiteral("DBLookup2"));
    BtSerie = new QToolButton;
    BtSerie->setObjectName(QStringLiteral("BtSerie"));
    BtSerie->setText(QStringLiteral("S"));
    BtSerie->setToolTip(QStringLiteral("Cadastro de Séries"));
    BtSerie->setAccessibleName(QStringLiteral("Cadastro de Séries"));
    adicionaLinha(QStringLiteral("Série/Ano"), {DBLookup2, BtSerie});
    // adicionaLinha receives only a label and the controls, so the combo is tied to its column
    // here; the button has no column and goes in with an empty name.
    vinculaCampo(QStringLiteral("Serie"), DBLookup2);
    vinculaCampo(QString(), BtSerie);
    connect(BtSerie, &QToolButton::clicked, this, [this] {
        // The register lives on the stack and exec() blocks, so it is gone before the click
        // handler returns.
        TF_Series s(this);
        s.exec();
    });
    Edit2 = adicionaCampo(QStringLiteral("Turma"), QStringLiteral("Turma"), CampoTexto(10, Caixa::Maiuscula));
    Edit2->setObjectName(QStringLiteral("Edit2"));

    exigeCampo(QStringLiteral("Descricao"), QStringLiteral("O Campo Descrição Precisa ser Preenchido"));
    // tmatricula1 and taluno keep a copy of the description in turma1, beside the class code in
    // turma. A new description must be written to both, or they would go on showing the former
    // one.
    propagaRenomeacao(QStringLiteral("Descricao"),
                      {QStringLiteral("Update tmatricula1 Set turma1 = :novo where turma = :Codigo "),
                       QStringLiteral("Update taluno Set turma1 = :novo where turma = :Codigo ")});
    const QString emUso = QStringLiteral("Impossivel Excluir essa turma, existem alunos cadastradas \nna tabela de notas "
                                         "para essa turma");
    // These three tables refer to the class by its code, so deleting a class they still use would
    // leave rows pointing at nothing. The same message serves the three checks.
    verificaExclusao(QStringLiteral("select count(*) from titemturma where Turma = :codigo"), emUso);
    verificaExclusao(QStringLiteral("select count(*) from tnota where Turma = :codigo"), emUso);
    verificaExclusao(QStringLiteral("select count(*) from tmatricula1 where Turma = :codigo"), emUso);
    colunasLista({QStringLiteral("Codigo"), QStringLiteral("Descricao"), QStringLiteral("Grau1"), QStringLiteral("Serie"),
                  QStringLiteral("Turma")},
                 {QStringLiteral("Código"), QStringLiteral("Descricao"), QStringLiteral("Ensino"), QStringLiteral("Série/Ano"),
                  QStringLiteral("Turma")});

    // Years and shifts of the class
    PanelAno = new TPainelDetalhe(this, Dm_Base->tTurmaAno, QStringLiteral("TURMA x ANO x TURNO"));
    PanelAno->setObjectName(QStringLiteral("PanelAno"));
    EditAno = PanelAno->adicionaCampo(QStringLiteral("Ano"), QStringLiteral("ano"), new QSpinBox);
    EditAno->setObjectName(QStringLiteral("EditAno"));
    // The minimum must stay 0, because QSpinBox shows its special text only at the minimum value.
    EditAno->setRange(0, 9999);
    EditAno->setSpecialValueText(QStringLiteral(" "));   // no year row: the year is blank
    ComboTurno = PanelAno->adicionaCampo(QStringLiteral("Turno"), QStringLiteral("turno"),
                                         new TCampoLista({QStringLiteral("Manhã"), QStringLiteral("Tarde"),
                                                          QStringLiteral("Noite"), QStringLiteral("Integral")}));
    ComboTurno->setObjectName(QStringLiteral("ComboTurno"));
    PanelAno->navegador({TPainelDetalhe::Anterior, TPainelDetalhe::Proximo, TPainelDetalhe::Novo, TPainelDetalhe::Exclui,
                         TPainelDetalhe::Edita, TPainelDetalhe::Grava, TPainelDetalhe::Cancela, TPainelDetalhe::Atualiza});
    PanelAno->colunas({QStringLiteral("ano"), QStringLiteral("turno")}, {QStringLiteral("Ano"), QStringLiteral("Turno")});
    PanelAno->gradeNoFim();
    PanelAno->pergunta = QStringLiteral("Excluir o registro?");
    PanelAno->campoFoco = ComboTurno;
    // A new year row starts with the working year and the code of the class on screen. The panel
    // has no field for turma, so this is where the row gets tied to its class.
    PanelAno->novaLinha = [this](Dataset &anos) {
        anos.FieldByName(QStringLiteral("ano")).setAsInteger(Contexto().AnoBase);
        anos.FieldByName(QStringLiteral("turma")).setValue(dataset()->FieldByName(QStringLiteral("Codigo")).Value());
    };
    GradeAno = PanelAno->grade();
    GradeAno->setObjectName(QStringLiteral("GradeAno"));

    // Timetable of the working year
    PanelQuadro = new QGroupBox(QStringLiteral("HORÁRIO DE AULAS"));
    PanelQuadro->setObjectName(QStringLiteral("PanelQuadro"));
    auto *lq = new QVBoxLayout(PanelQuadro);
    // Rows are periods and columns are days, both counted from 0; the texts come from
    // PreencheQuadro alone.
    Quadro = new QTableWidget(5, 5, PanelQuadro);
    Quadro->setObjectName(QStringLiteral("Quadro"));
    Quadro->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList dias, periodos;
    for (const char *d : kDias)
        dias << QString::fromUtf8(d);
    for (int p = 1; p <= 5; ++p)
        periodos << QString::number(p) + QStringLiteral("º");
    Quadro->setHorizontalHeaderLabels(dias);
    Quadro->setVerticalHeaderLabels(periodos);
    Quadro->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // the days whole ("SEGUNDA-FEIRA"), and Tab goes on past the board
    Grade::prepara(Quadro, QStringLiteral("Horário de aulas"));
    lq->addWidget(Quadro);

    auto *paineis = new QWidget;
    auto *lp = new QHBoxLayout(paineis);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->addWidget(PanelAno, 1);
    lp->addWidget(PanelQuadro, 2);
    adicionaPainel(paineis, 1);

    BtEnsino = adicionaBotao(QStringLiteral("Ensino"), QStringLiteral("BtEnsino"));
    connect(BtEnsino, &QPushButton::clicked, this, [this] {
        TF_Grau g(this);
        g.exec();
    });

    // The board follows the class only while browsing, so an edit or insertion in progress does
    // not run the query again; novoRegistro and aposGravar cover those cases. With this as context
    // the connections end with the window, while the dataset belongs to Dm_Base.
    connect(Dm_Base->TTurma, &Dataset::registroMudou, this, [this] {
        if (dataset()->State() == Dataset::Navegando)
            PreencheQuadro();
    });
    connect(Dm_Base->TTurma, &Dataset::dadosMudaram, this, [this] {
        if (dataset()->State() == Dataset::Navegando)
            PreencheQuadro();
    });
    resize(980, 560);
    F_Turma = this;
}

TF_Turma::~TF_Turma()
{
    // Another instance may have taken the global over in its constructor, and then it is left
    // alone.
    if (F_Turma == this)
        F_Turma = nullptr;
}

void TF_Turma::aoMostrar()
{
    // The working year is read at each showing, so the title and the board agree when it has
    // changed in between.
    PanelQuadro->setTitle(QStringLiteral("HORÁRIO DE AULAS  - ") + QString::number(Contexto().AnoBase));
    // Moving to the first record is left out during an edit or insertion, so that the record being
    // worked on stays current.
    if (dataset()->State() == Dataset::Navegando)
        dataset()->First();
    PreencheQuadro();
}

void TF_Turma::LimpaQuadro()
{
    // setItem deletes the item it replaces and owns the new one. After this loop each of the 25
    // cells has an item, which lets PreencheQuadro write through item() without a null test.
    for (int p = 0; p < 5; ++p)
        for (int d = 0; d < 5; ++d)
            Quadro->setItem(p, d, new QTableWidgetItem);
}

void TF_Turma::PreencheQuadro()
{
    LimpaQuadro();
    // the columns follow the subjects and teachers shown
    struct Ajusta
    {
        QTableView *q;
        // The destructor runs on each way out of the function, so the columns are also fitted when
        // there is no class or the query fails, and only after the last text is set.
        ~Ajusta() { Grade::ajustaColunas(q); }
    } ajusta{Quadro};
    Dataset *t = dataset();
    // With no class to show, the board stays as LimpaQuadro left it.
    if (!t->Active() || t->IsEmpty())
        return;
    QSqlQuery q(t->db());
    // the cells of the class's shift of the year: those it kept under a former shift are not shown
    q.prepare(QStringLiteral("select quadro.diatempo, tdisciplina.disciplina, tprofessor.professor, quadro.turno, "
                             "tturmaano.turno from quadro "
                             "left join tdisciplina on tdisciplina.codigo = quadro.disciplina "
                             "left join tprofessor on tprofessor.codigo = quadro.professor "
                             "left join tturmaano on tturmaano.turma = quadro.turma and tturmaano.ano = quadro.ano "
                             "where quadro.turma = :turma and quadro.ano = :ano"));
    q.bindValue(QStringLiteral(":turma"), t->FieldByName(QStringLiteral("Codigo")).Value());
    q.bindValue(QStringLiteral(":ano"), Contexto().AnoBase);
    if (!q.exec())
        return;
    while (q.next()) {
        const QString dt = q.value(0).toString();
        // The shift of the year goes in as a QVariant, so a class without a tturmaano row for that
        // year arrives as null and not as an empty text. Cells refused here stay blank.
        if (!CelulasQuadro::valido(dt) || !CelulasQuadro::celulaDoTurnoAtual(q.value(3).toString(), q.value(4)))
            continue;
        const int dia = CelulasQuadro::dia(dt), periodo = CelulasQuadro::tempo(dt);
        // Periods count from 1 and days from 2, while the board counts both from 0: day 4, period
        // 2 lands in row 1, column 2, under QUARTA-FEIRA. Subject and teacher take one line each.
        Quadro->item(periodo - 1, dia - 2)->setText(q.value(1).toString() + u'\n' + q.value(2).toString());
    }
}

// Both indexes count from 0, unlike the stored cells. A position outside the board has no item and
// gives an empty text.
QString TF_Turma::celula(int periodo, int dia) const
{
    const QTableWidgetItem *i = Quadro->item(periodo, dia);
    return i ? i->text() : QString();
}

// The dataset signals do not refill the board during an insertion, so the timetable of the class
// shown before has to be removed here.
void TF_Turma::novoRegistro() { LimpaQuadro(); }

bool TF_Turma::validaGravacao()
{
    Dataset *t = dataset();
    const QSqlDatabase db = t->db();
    // Grau1 and Serie1 hold the names that belong to the codes in Grau and Serie, and the list and
    // the report read them without a join. They are looked up again at each save, so a changed
    // code brings its new name; a code that is not found leaves an empty name. This step refuses
    // no record.
    t->FieldByName(QStringLiteral("Grau1"))
        .setAsString(nomePorCodigo(db, QStringLiteral("select Grau from tgrau where Codigo = :codigo"),
                                   t->FieldByName(QStringLiteral("Grau")).Value()));
    t->FieldByName(QStringLiteral("Serie1"))
        .setAsString(nomePorCodigo(db, QStringLiteral("select Serie from tserie where Codigo = :codigo"),
                                   t->FieldByName(QStringLiteral("Serie")).Value()));
    return true;
}

void TF_Turma::aposGravar(bool inclusao)
{
    if (!inclusao)
        Mensagens::informa(QStringLiteral("Descrição da Turma Modificada"), this);
    // Changes signalled while the record was still being edited were passed over, and a new record
    // had its board emptied, so it is filled again here.
    PreencheQuadro();
}

// ---- list of the classes of the year -----------------------------------------------------------

std::unique_ptr<Relatorio> TF_R3::Lista(ConsultaSql *qry)
{
    auto r = ListaImpressa::nova(QStringLiteral("Listagem das Turmas"), qry->db());
    // The second text of each column is the query field it prints; the widths add up to 190.
    ListaImpressa::colunas(*r, {{"Descrição", "Descricao", 55}, {"Cód.", "Codigo", 15}, {"Turma", "Turma", 18},
                                {"Turno", "TurnoAno", 20}, {"Série", "Serie1", 22}, {"Grau", "Grau1", 40},
                                {"Qtd Alunos", "Total", 20, Qt::AlignRight}});
    ListaImpressa::contagem(*r, QStringLiteral("Quantidade de turmas:"), 45, QStringLiteral("lbQtdTurmas"),
                            QStringLiteral("Total"));
    auto &s = r->sumario();
    // The label starts at 80 and is 45 wide, so the total begins right where it ends, at 125.
    s.texto(QStringLiteral("lbQtdAlunos"), QStringLiteral("Quantidade de alunos:"), {80, 3, 45, 5}).negrito();
    s.campo(QStringLiteral("TotalGeral"), QStringLiteral("TotalGeral"), {125, 3, 20, 5}).negrito();

    // The year is a parameter of the query, so an open result must be closed and opened again to
    // follow it. The query belongs to the caller and is left open, since the report is tied to it.
    qry->Close();
    qry->ParamByName(QStringLiteral("ano")).setAsInteger(Contexto().AnoBase);
    qry->Open();
    r->dados(*qry);
    return r;
}

QWidget *TF_R3::Visualiza(QWidget *pai)
{
    if (!Dm_Base)
        return nullptr;
    auto r = Lista(Dm_Base->QryTurma);
    // The report passes to the preview, and r is empty afterwards. The query goes along as a
    // reference, so it has to outlive this call.
    return ListaImpressa::previa(std::move(r), *Dm_Base->QryTurma, pai);
}
