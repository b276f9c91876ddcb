/*
 * Builds the lesson plan window on top of TEditorPlano and moves the plan's values between the
 * dataset, the screen and the print. The constructor ties the simple fields to their columns with
 * vincula, while the three chosen lists and the specific competences are kept as lists of keys,
 * one column per list, read and written through ListaIds. A change of plan, subject or theme
 * arrives through the overridden hooks, which refill those lists or copy texts from other plans.
 * Storing ticks writes the column first and saves the plan only if that succeeded. Lookup errors
 * are collected while the controls are filled and shown afterwards.
 */
#include "PlanoAula.h"

#include "ComboPesquisa.h"
#include "ComumJanelas.h"
#include "Contexto.h"
#include "ControlesPlanejamento.h"
#include "ControlesVinculados.h"
#include "Dataset.h"
#include "Dm_Base.h"
#include "EditData.h"
#include "ImpressaoPlanoAula.h"
#include "ListaIds.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "RegistroJanelas.h"

#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Evaluated in the constructor's initializer list, before the base class exists, so Dm_Base and
// its tPlanoAula must already be there when the window is created.
TEditorPlano::Configuracao configAula()
{
    TEditorPlano::Configuracao c;
    c.tipo = TipoPlano::Aula;
    c.dataset = Dm_Base->tPlanoAula;
    c.titulo = QStringLiteral("Elaboração do Plano de Aula");
    c.cabecalho = QStringLiteral("ELABORAÇÃO DO PLANO DE AULA");
    c.tituloConsulta = QStringLiteral("CONSULTA PLANO DE AULA");
    c.perguntaExclusao = QStringLiteral("Tem certeza que deseja excluir este Plano de Aula ?");
    c.rotuloFiltroDisciplina = QStringLiteral("Unidade Curricular");
    c.formaTemas = DadosPlanos::FormaTemas::TodasAsCondicoes;
    // Columns and captions pair by position, eight of each; id and d_componente have an empty
    // caption. A column added here needs its caption at the same place in titulosLista.
    c.camposLista = {QStringLiteral("id"),      QStringLiteral("d_professor"), QStringLiteral("d_disciplina"),
                     QStringLiteral("d_serie"), QStringLiteral("d_tema"),      QStringLiteral("datade"),
                     QStringLiteral("dataate"), QStringLiteral("d_componente")};
    c.titulosLista = {QString(),
                      QStringLiteral("Professor"),
                      QStringLiteral("Unidade Curricular"),
                      QStringLiteral("Turma"),
                      QStringLiteral("Unidade Temática"),
                      QStringLiteral("Início"),
                      QStringLiteral("Térmmino"),
                      QString()};
    return c;
}

// The ten general competences: column and caption, in the order of the window's two columns.
const struct
{
    // campo is the dataset column, objeto the object name given to the check box, rotulo its
    // caption. Only the caption holds accents, so it is read as UTF-8 and the other two as
    // Latin-1.
    const char *campo, *objeto, *rotulo;
} kCompetencias[] = {
    {"c_conhecimento", "DBCheckBox1", "Conhecimento"},
    {"c_pensamento", "DBCheckBox2", "Pensamento científico, crítico e criativo"},
    {"c_repertorio", "DBCheckBox3", "Repertório cultural"},
    {"c_comunicacao", "DBCheckBox4", "Comunicação"},
    {"c_cultura", "DBCheckBox5", "Cultura digital"},
    {"c_projeto", "DBCheckBox6", "Trabalho e projeto de vida"},
    {"c_argumentacao", "DBCheckBox8", "Argumentação"},
    {"c_autocuidado", "DBCheckBox9", "Autoconhecimento e autocuidado"},
    {"c_empatia", "DBCheckBox10", "Empatia e cooperação"},
    {"c_cidadania", "DBCheckBox11", "Responsabilidade e cidadania"},
};

// Becomes the second line of the tooltip of each chosen-list text, after the hint about its R
// button.
const QString kHintMao = QStringLiteral("Caso não existe pode adicionar no botão onde tem uma mão.");

// What sets one chosen list apart from another: the plan column that holds its keys, the register
// its names come from and the title of the selection panel. With it one set of methods serves the
// three lists.
struct Lista
{
    const char *campo;
    DadosPlanos::ListaReferencia referencia;
    const char *titulo, *registro;
};
// The enum value is the index into the table, so the rows must stay in the order of Selecao:
// Recursos is 0, Metodologias 1, Avaliacoes 2. A new value needs its row at the same position, or
// the keys of one list would go to the column of another.
const Lista &lista(TF_PlanoAula::Selecao s)
{
    static const Lista listas[] = {
        {"recursos", DadosPlanos::ListaReferencia::Recursos, "RECURSOS", "TF_Recursos"},
        {"metodologia", DadosPlanos::ListaReferencia::Metodologias, "METODOLOGIA", "TF_Metodologia"},
        {"avaliacao", DadosPlanos::ListaReferencia::Avaliacoes, "ITENS DE AVALIAÇÃO", "TF_Avaliacao"},
    };
    return listas[int(s)];
}

} // namespace

TF_PlanoAula::TF_PlanoAula(QWidget *pai) : TEditorPlano(configAula(), pai, Dm_Base->tPlanoAula->conexao())
{
    setObjectName(QStringLiteral("F_PlanoAula"));
    // period and duration, between the teacher and the theme
    auto *periodo = new QHBoxLayout;
    DBEdit3 = new TXDBDateEdit(this);
    DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
    DBEdit4 = new TXDBDateEdit(this);
    DBEdit4->setObjectName(QStringLiteral("DBEdit4"));
    DBEdit3->setAccessibleName(QStringLiteral("Período: data inicial"));
    DBEdit4->setAccessibleName(QStringLiteral("Período: data final"));
    auto *lbPeriodo = new QLabel(QStringLiteral("Período"));
    lbPeriodo->setBuddy(DBEdit3);
    periodo->addWidget(lbPeriodo);
    periodo->addWidget(DBEdit3);
    auto *lbA = new QLabel(QStringLiteral("a"));
    lbA->setBuddy(DBEdit4);
    periodo->addWidget(lbA);
    periodo->addWidget(DBEdit4);
    periodo->addSpacing(24);
    DBEdit2 = new QLineEdit(this);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    // Whole hours from 0 to 9999: typing 12345 stops at 1234. An empty box is an intermediate
    // state for the validator, so the text can still be cleared.
    DBEdit2->setValidator(new QIntValidator(0, 9999, DBEdit2));
    DBEdit2->setMaximumWidth(60);
    auto *lbDuracao = new QLabel(QStringLiteral("Duração"));
    lbDuracao->setBuddy(DBEdit2);
    periodo->addWidget(lbDuracao);
    periodo->addWidget(DBEdit2);
    periodo->addWidget(new QLabel(QStringLiteral("h")));
    periodo->addStretch(1);
    // Position 0 puts the period row ahead of what the base class already placed in this area; the
    // three columns are appended after it further down.
    areaPlano()->insertLayout(0, periodo);
    vincula(QStringLiteral("datade"), DBEdit3);
    vincula(QStringLiteral("dataate"), DBEdit4);
    vincula(QStringLiteral("duracao"), DBEdit2);

    // three columns: lessons and objects | the chosen lists and skills | remarks and competences
    auto *corpo = new QHBoxLayout;
    auto *c1 = new QVBoxLayout;
    DBMemo1 = MemoRotulado(c1, QStringLiteral("DBMemo1"), QStringLiteral("Aulas (conteúdo)"), 2);
    DBMemo2 = MemoRotulado(c1, QStringLiteral("DBMemo2"), QStringLiteral("Objetos de conhecimento"), 1);
    DBMemo2->setReadOnly(true);
    corpo->addLayout(c1, 3);

    auto *c2 = new QVBoxLayout;
    // Builds one chosen list: a caption row with the R and hand buttons, and the text below it.
    // The text is returned and the two buttons come back through the reference parameters,
    // straight into the members. These texts are not tied to a column, because the plan stores
    // keys and they show names; MostraSelecionados fills them.
    auto listaEscolhida = [this, c2](const QString &memo, const QString &rotulo, const QString &hint,
                                     const QString &botaoR, const QString &botaoMao, const QString &registro,
                                     QToolButton *&r, QToolButton *&mao) {
        auto *cab = new QHBoxLayout;
        auto *m = new QPlainTextEdit(this);
        m->setObjectName(memo);
        m->setToolTip(hint + u'\n' + kHintMao);
        m->setTabChangesFocus(true);
        auto *l = new QLabel(rotulo);
        l->setBuddy(m);
        cab->addWidget(l, 1);
        r = BotaoTexto(botaoR, QStringLiteral("R"), hint.trimmed());
        mao = BotaoGlifo(botaoMao, QStringLiteral("Cadastro de ") + rotulo, QStyle::SP_DialogHelpButton);
        cab->addWidget(r);
        cab->addWidget(mao);
        c2->addLayout(cab);
        c2->addWidget(m, 1);
        // registro is captured by value: the slot runs long after the string passed to this lambda
        // is gone.
        connect(mao, &QToolButton::clicked, this, [this, registro] { RegistroJanelas::abre(registro, this); });
        return m;
    };
    Memo1 = listaEscolhida(QStringLiteral("Memo1"), QStringLiteral("Recursos"),
                           QStringLiteral("Para incluir RECURSOS clique no botão R. "), QStringLiteral("SpeedButton7"),
                           QStringLiteral("SpeedButton4"), QStringLiteral("TF_Recursos"), SpeedButton7, SpeedButton4);
    Memo2 =
        listaEscolhida(QStringLiteral("Memo2"), QStringLiteral("Atividades previstas e Metodologia"),
                       QStringLiteral("Para incluir METODOLOGIA clique no botão R. "), QStringLiteral("SpeedButton8"),
                       QStringLiteral("SpeedButton5"), QStringLiteral("TF_Metodologia"), SpeedButton8, SpeedButton5);
    Memo3 = listaEscolhida(QStringLiteral("Memo3"), QStringLiteral("Avaliação"),
                           QStringLiteral("Para incluir ITEM DE AVALIAÇÃO clique no botão R. "),
                           QStringLiteral("SpeedButton9"), QStringLiteral("SpeedButton6"),
                           QStringLiteral("TF_Avaliacao"), SpeedButton9, SpeedButton6);
    DBMemo5 = MemoRotulado(c2, QStringLiteral("DBMemo5"), QStringLiteral("Habilidades"), 1);
    DBMemo5->setReadOnly(true);
    corpo->addLayout(c2, 3);

    auto *c3 = new QVBoxLayout;
    DBMemo7 = MemoRotulado(c3, QStringLiteral("DBMemo7"), QStringLiteral("Observações"), 1);
    DBMemo3 = MemoRotulado(c3, QStringLiteral("DBMemo3"), QStringLiteral("Observações da coordenação"), 1);
    FundoCoordenacao(DBMemo3);
    c3->addWidget(new QLabel(QStringLiteral("Competências Gerais")));
    auto *gerais = new QGridLayout;
    int i = 0;
    // One box per row of kCompetencias, added to DBCheckBox in the same order.
    for (const auto &c : kCompetencias) {
        auto *cx = new TCaixaSN(QString::fromUtf8(c.rotulo), false, this);
        cx->setObjectName(QLatin1String(c.objeto));
        // Fills the grid downwards, five to a column: the fifth box (i = 4) lands in row 4, column
        // 0, and the sixth (i = 5) in row 0, column 1.
        gerais->addWidget(cx, i % 5, i / 5);
        vincula(QLatin1String(c.campo), cx);
        DBCheckBox << cx;
        ++i;
    }
    c3->addLayout(gerais);
    // The ticks of this list are not tied to a column. In this class they reach the plan through
    // SpeedButton14Click, and MontaCompetencias replaces unsaved ones with the stored ones.
    CheckListBox2 = new QListWidget(this);
    CheckListBox2->setObjectName(QStringLiteral("CheckListBox2"));
    CheckListBox2->setWordWrap(true);
    auto *rot =
        new QLabel(QStringLiteral("Competências Específicas \n(após selecionar/desselecionar clique para atualizar) "));
    rot->setBuddy(CheckListBox2);
    c3->addWidget(rot);
    c3->addWidget(CheckListBox2, 1);
    SpeedButton14 = new QPushButton(QStringLiteral("Atualiza"), this);
    SpeedButton14->setObjectName(QStringLiteral("SpeedButton14"));
    SpeedButton14->setAutoDefault(false);
    c3->addWidget(SpeedButton14);
    corpo->addLayout(c3, 3);
    areaPlano()->addLayout(corpo, 1);

    vincula(QStringLiteral("aulas"), DBMemo1);
    vincula(QStringLiteral("objeto"), DBMemo2);
    vincula(QStringLiteral("habilidades"), DBMemo5);
    vincula(QStringLiteral("observacoes"), DBMemo7);
    vincula(QStringLiteral("observacoo"), DBMemo3);
    // Enter moves on, except in the texts, where it breaks the line
    for (QPlainTextEdit *m : {DBMemo1, DBMemo2, DBMemo3, DBMemo5, DBMemo7, Memo1, Memo2, Memo3})
        m->setTabChangesFocus(true);

    // "Impressão" beside "Consulta"
    BitBtn1 = new QPushButton(QStringLiteral("Impressão"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    // BitBtn2 sits in a row nested inside its parent's layout, so the nested layouts are asked for
    // it one by one; indexOf gives -1 for a layout that does not hold it directly. If no row
    // matches, BitBtn1 stays a child of the window but belongs to no layout.
    if (auto *barra = qobject_cast<QBoxLayout *>(BitBtn2->parentWidget()->layout())) {
        for (int k = 0; k < barra->count(); ++k)
            if (barra->itemAt(k)->layout() && barra->itemAt(k)->layout()->indexOf(BitBtn2) >= 0) {
                // insertWidget belongs to QBoxLayout, so the row that holds BitBtn2 has to be a
                // box layout for this cast to hold.
                auto *l = static_cast<QBoxLayout *>(barra->itemAt(k)->layout());
                l->insertWidget(l->indexOf(BitBtn2) + 1, BitBtn1);
                break;
            }
    }
    QWidget::setTabOrder(BitBtn2, BitBtn1);

    // selection panel
    SMFramePanel1 = painel(QStringLiteral("SMFramePanel1"), QStringLiteral("RECURSOS"));
    // The panel's title is the first label found inside it. Any label added to the panel should
    // come after this lookup; abreSelecao writes the title of the current list here.
    sPanel1 = SMFramePanel1->findChild<QLabel *>();
    sPanel1->setObjectName(QStringLiteral("sPanel1"));
    CheckListBox1 = new QListWidget(SMFramePanel1);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setAccessibleName(QStringLiteral("Itens para escolher"));
    SMFramePanel1->layout()->addWidget(CheckListBox1);
    sButton1 = new QPushButton(QStringLiteral("Registra e Fecha"), SMFramePanel1);
    sButton1->setObjectName(QStringLiteral("sButton1"));
    SMFramePanel1->layout()->addWidget(sButton1);

    // the dates of the plan list
    DateEdit1 = new TXDBDateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit2 = new TXDBDateEdit(this);
    DateEdit2->setObjectName(QStringLiteral("DateEdit2"));
    DateEdit2->setAccessibleName(QStringLiteral("Data final"));
    SpeedButton13 = BotaoTexto(QStringLiteral("SpeedButton13"), QStringLiteral("L"), QStringLiteral("Limpar as datas"));
    auto *lbData = new QLabel(QStringLiteral("Data inicial"));
    lbData->setBuddy(DateEdit1);
    areaFiltros()->addWidget(lbData);
    areaFiltros()->addWidget(DateEdit1);
    areaFiltros()->addWidget(new QLabel(QStringLiteral("a")));
    areaFiltros()->addWidget(DateEdit2);
    areaFiltros()->addWidget(SpeedButton13);
    // The filter sits on the date controls themselves, so that eventFilter sees the focus leave
    // each of them.
    DateEdit1->installEventFilter(this);
    DateEdit2->installEventFilter(this);
    // Both dates are emptied before the list is filtered, so it is refreshed once with neither
    // bound, not once with only the end date left.
    connect(SpeedButton13, &QToolButton::clicked, this, [this] {
        DateEdit1->setData(QDate());
        DateEdit2->setData(QDate());
        FiltraPlanos();
    });

    // The buttons that write to the plan, or open the way to it, go to the base class as one
    // group. Printing and the register buttons store nothing in the plan and stay out.
    controlesDeAlteracao({SpeedButton14, SpeedButton7, SpeedButton8, SpeedButton9, sButton1});
    connect(SpeedButton14, &QPushButton::clicked, this, &TF_PlanoAula::SpeedButton14Click);
    connect(CheckListBox2, &QListWidget::currentRowChanged, this, &TF_PlanoAula::CheckListBox2Click);
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { abreSelecao(Selecao::Recursos); });
    connect(SpeedButton8, &QToolButton::clicked, this, [this] { abreSelecao(Selecao::Metodologias); });
    connect(SpeedButton9, &QToolButton::clicked, this, [this] { abreSelecao(Selecao::Avaliacoes); });
    connect(sButton1, &QPushButton::clicked, this, &TF_PlanoAula::sButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_PlanoAula::BitBtn1Click);
}

// ---- the plan -------------------------------------------------------------------------------------

void TF_PlanoAula::novoPlano(Dataset &ds)
{
    ds.FieldByName(QStringLiteral("estrutura")).setValue(QStringLiteral("EF"));
    // A new plan starts with an explicit "N" in each of the ten columns instead of a null.
    for (const auto &c : kCompetencias)
        ds.FieldByName(QLatin1String(c.campo)).setValue(QStringLiteral("N"));
    // These texts have no column to refresh them, so the names of the plan shown before must be
    // removed by hand.
    for (QPlainTextEdit *m : {Memo1, Memo2, Memo3})
        m->clear();
    // Clearing the list can change its current row, which would call CheckListBox2Click;
    // m_montando silences that. The keys are cleared together with the lines because the two are
    // matched by position.
    m_montando = true;
    m_competencias.clear();
    CheckListBox2->clear();
    m_montando = false;
}

// Refills the controls that no column is tied to. With no plan the two calls differ:
// MostraSelecionados empties its texts, while MontaCompetencias returns and leaves the list as it
// was.
void TF_PlanoAula::planoMudou()
{
    MostraSelecionados();
    MontaCompetencias();
}

// Returns true also when there was nothing to write, so a caller can read false as a refused
// write. temaMudou depends on this to carry on when the theme stays the same.
bool TF_PlanoAula::escreveSeMudou(const QString &campo, const QVariant &valor)
{
    const QVariant atual = plano()->FieldByName(campo).Value();
    // a text never copied and an empty copy are the same: the plan is left as it is
    const bool texto = valor.typeId() == QMetaType::QString;
    // Values are compared as text, so an integer 5 and a 64-bit 5 are equal. For a value that is
    // not a string, null against not null counts as a change by itself; for a string, a stored
    // null and a new empty text compare equal and nothing is written.
    if ((texto || atual.isNull() == valor.isNull()) && atual.toString() == valor.toString())
        return true;
    const bool ok = escreve(campo, valor);
    // The display is refreshed whether or not the write succeeded; the caller still gets the
    // result of the write.
    mostraPlano();
    return ok;
}

// Turns the stored keys of each list into names. Each text is emptied before the check for a plan,
// so that without one no names are left over.
void TF_PlanoAula::MostraSelecionados()
{
    const struct
    {
        QPlainTextEdit *memo;
        Selecao selecao;
    } memos[] = {{Memo1, Selecao::Recursos}, {Memo2, Selecao::Metodologias}, {Memo3, Selecao::Avaliacoes}};
    QString erro;
    for (const auto &m : memos) {
        m.memo->clear();
        if (!temPlano())
            continue;
        const Lista &l = lista(m.selecao);
        // Keeps the first error only: once erro holds text, the later lookups receive no place to
        // report to. The user gets one message instead of up to three, and the remaining lists are
        // still filled.
        m.memo->setPlainText(DadosPlanos::NomesJuntos(
            DadosPlanos::NomesDaLista(db(), l.referencia, plano()->FieldByName(QLatin1String(l.campo)).Value(),
                                      erro.isEmpty() ? &erro : nullptr)));
    }
    if (!erro.isEmpty())
        Mensagens::erro(erro, this);
}

// The stored keys come from the plan, but the subject comes from its box, so after a change of
// subject the list follows what the box shows. Without a plan the list stays as it is.
void TF_PlanoAula::MontaCompetencias()
{
    if (!temPlano())
        return;
    const QList<qint64> guardadas = ListaIds::le(plano()->FieldByName(QStringLiteral("competeesp")).Value());
    // without a subject the area is 0, which normally lists no competence
    QString erro;
    const QList<DadosPlanos::Competencia> lidas =
        DadosPlanos::Competencias(db(), DBLookupComboBox1->KeyValue().toString(), &erro);
    // Filling the list may move its current row, and each move would open a message with the
    // competence's text. The flag holds CheckListBox2Click back until the list is complete.
    m_montando = true;
    PreencheMarcaveis(CheckListBox2, m_competencias, lidas, guardadas);
    m_montando = false;
    if (!erro.isEmpty())
        Mensagens::erro(erro, this);
}

// The ticked keys replace the whole stored list. The plan is saved only if the column accepted the
// value, and false covers a plan that may not be changed, a refused write and a refused save.
bool TF_PlanoAula::SpeedButton14Click()
{
    if (!podeAlterar())
        return false;
    return escreve(QStringLiteral("competeesp"), ListaIds::escreve(ChavesMarcadas(CheckListBox2, m_competencias)))
           && gravaPlano();
}

// Qt reports row -1 when the list has no current line, so the range is checked before the item is
// used. The message shows the full text of the line.
void TF_PlanoAula::CheckListBox2Click(int linha)
{
    if (m_montando || linha < 0 || linha >= CheckListBox2->count())
        return;
    Mensagens::informa(CheckListBox2->item(linha)->text(), this);
}

// The two copies are independent: a failed lookup leaves its own column untouched and does not
// stop the other. An empty error with no result means that no plan matched, and that is the case
// that empties the column.
void TF_PlanoAula::BuscaObjetoHabilidades()
{
    if (!temPlano())
        return;
    // lesson plans have no year: the plans they copy from are of the working year
    DadosPlanos::ChavePlano k;
    k.ano = Contexto().AnoBase;
    // Each pair names a plan column and the member of the key that receives its value; the year is
    // set apart, as it has no column here.
    for (const auto &[campo, valor] :
         {std::pair{"serie", &k.serie}, {"professor", &k.professor}, {"disciplina", &k.disciplina}, {"tema", &k.tema}})
        *valor = plano()->FieldByName(QLatin1String(campo)).Value();
    // no matching plan: the copy is emptied, never left with another theme's text
    QString erro;
    const std::optional<QString> objeto = DadosPlanos::ObjetoDoAnual(db(), k, &erro);
    if (erro.isEmpty())
        escreveSeMudou(QStringLiteral("objeto"), objeto.value_or(QString()));
    QString erro2;
    const std::optional<QString> habilidades = DadosPlanos::HabilidadesDoBimestre(db(), k, 0, &erro2);
    if (erro2.isEmpty())
        escreveSeMudou(QStringLiteral("habilidades"), habilidades.value_or(QString()));
    // If both lookups fail, only the message of the annual plan is shown.
    if (!erro.isEmpty() || !erro2.isEmpty())
        Mensagens::erro(erro.isEmpty() ? erro2 : erro, this);
}

void TF_PlanoAula::temaMudou()
{
    // "R" shows the theme panel: the theme is chosen there
    if (SMFramePanel3->isVisible() || !temPlano())
        return;
    // the plan's own theme when the list holds it, else the first of the list, else 0
    const QVariant atual = plano()->FieldByName(QStringLiteral("tema")).Value();
    // With themes 7 and 12 in the list, a plan on 12 keeps 12. If the list holds 7 and 9, the plan
    // moves to 7; if the list is closed or empty, it gets 0.
    QVariant tema = 0;
    if (qTemas->Active() && !qTemas->IsEmpty())
        tema = qTemas->Locate(QStringLiteral("id"), atual) ? atual : qTemas->FieldByName(QStringLiteral("id")).Value();
    // An unchanged theme also passes this test, so the texts are copied again. That is needed
    // because the matching plans depend on series, teacher and subject too, not on the theme
    // alone.
    if (!escreveSeMudou(QStringLiteral("tema"), tema))
        return;
    Edit1Change();
    BuscaObjetoHabilidades();
}

// ---- selection panel ------------------------------------------------------------------------------

void TF_PlanoAula::abreSelecao(Selecao s)
{
    if (!podeAlterar())
        return;
    // Remembers which list the shared panel is showing; sButton1Click uses it to choose the column
    // to write.
    m_selecao = s;
    const Lista &l = lista(s);
    const QList<qint64> guardados =
        ListaIds::le(temPlano() ? plano()->FieldByName(QLatin1String(l.campo)).Value() : QVariant());
    sPanel1->setText(QString::fromUtf8(l.titulo));
    QString erro;
    const QList<DadosPlanos::Competencia> itens = DadosPlanos::ItensReferencia(db(), l.referencia, &erro);
    // Fills the lines and m_itens together, since the ticks are later turned back into keys by
    // line position.
    PreencheMarcaveis(CheckListBox1, m_itens, itens, guardados);
    // An error does not stop the panel, which opens with the items that could be read.
    if (!erro.isEmpty())
        Mensagens::erro(erro, this);
    mostraPainel(SMFramePanel1);
}

// Stores the ticks in the column of the list that abreSelecao opened last, replacing the keys that
// were there.
bool TF_PlanoAula::sButton1Click()
{
    if (!podeAlterar())
        return false;
    const Lista &l = lista(m_selecao);
    // The chain stops at the first refusal: a value that was not written is never followed by a
    // save. Unlike SpeedButton14Click, it also needs poeEmEdicao to succeed after the save.
    const bool ok = escreve(QLatin1String(l.campo), ListaIds::escreve(ChavesMarcadas(CheckListBox1, m_itens)))
                    && gravaPlano() && poeEmEdicao();
    // a refused save keeps the panel, and the ticks, for another try
    if (!ok)
        return false;
    // Runs after the store because the names are looked up from the keys now in the plan.
    MostraSelecionados();
    escondePainel(SMFramePanel1);
    return true;
}

void TF_PlanoAula::reject()
{
    // Esc closes the selection panel without registering
    if (SMFramePanel1->isVisible()) {
        // The ticks are dropped with the panel: the next abreSelecao ticks the list again from the
        // stored keys.
        escondePainel(SMFramePanel1);
        return;
    }
    TEditorPlano::reject();
}

// ---- the plan list's dates ------------------------------------------------------------------------

void TF_PlanoAula::completaFiltro(DadosPlanos::FiltroPlanos &f)
{
    // an empty date is no bound
    f.de = DateEdit1->Data();
    f.ate = DateEdit2->Data();
}

// Applies the dates to the plan list when the focus leaves either of them.
bool TF_PlanoAula::eventFilter(QObject *alvo, QEvent *e)
{
    // Opening a popup, such as a calendar, also takes the focus away; without this test the list
    // would be filtered while the date is still being chosen.
    if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason) {
        if (alvo == DateEdit1) {
            FiltraPlanos();
        } else if (alvo == DateEdit2) {
            // an empty end date takes the start date
            if (!DateEdit2->Data().isValid() && DateEdit1->Data().isValid())
                DateEdit2->setData(DateEdit1->Data());
            FiltraPlanos();
        }
    }
    // The event is only observed here and still goes on, so the date control handles its own loss
    // of focus.
    return TEditorPlano::eventFilter(alvo, e);
}

// ---- print ----------------------------------------------------------------------------------------

std::optional<PlanoAulaImpresso> TF_PlanoAula::impresso()
{
    // The values are read from the dataset, not from the controls. The coordination's remarks and
    // the competences are not put into the result.
    if (!temPlano())
        return std::nullopt;
    Dataset *ds = plano();
    auto texto = [ds](const char *campo) { return ds->FieldByName(QLatin1String(campo)).AsString(); };
    PlanoAulaImpresso p;
    p.disciplina = texto("d_disciplina");
    p.professor = texto("d_professor");
    p.serie = texto("d_serie");
    p.tema = texto("d_tema");
    // Kept as a variant, so that a duration never filled in can still be told from 0.
    p.duracao = ds->FieldByName(QStringLiteral("duracao")).Value();
    p.de = ds->FieldByName(QStringLiteral("datade")).Value().toDate();
    p.ate = ds->FieldByName(QStringLiteral("dataate")).Value().toDate();
    p.aulas = texto("aulas");
    p.objeto = texto("objeto");
    p.habilidades = texto("habilidades");
    p.observacoes = texto("observacoes");
    QString erro;
    const struct
    {
        // A reference into p: the loop below writes straight into the fields of the result.
        QString &destino;
        Selecao selecao;
    } listas[] = {
        {p.recursos, Selecao::Recursos}, {p.metodologias, Selecao::Metodologias}, {p.avaliacoes, Selecao::Avaliacoes}};
    for (const auto &l : listas) {
        const Lista &d = lista(l.selecao);
        l.destino = DadosPlanos::NomesJuntos(DadosPlanos::NomesDaLista(
            db(), d.referencia, ds->FieldByName(QLatin1String(d.campo)).Value(), erro.isEmpty() ? &erro : nullptr));
    }
    // A failed lookup is reported but does not cancel the print; the list concerned just goes
    // without the names that could not be read.
    if (!erro.isEmpty())
        Mensagens::erro(erro, this);
    return p;
}

// impresso has already reported any lookup error, so an empty result means there is no plan and
// the click does nothing.
void TF_PlanoAula::BitBtn1Click()
{
    const std::optional<PlanoAulaImpresso> p = impresso();
    if (!p)
        return;
    Relatorio::mostraPrevia(Relatorio::previa(ImpressaoPlanoAula(ListaImpressa::escola(db()), *p), this));
}
