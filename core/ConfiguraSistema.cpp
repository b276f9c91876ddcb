/*
 * The modal settings window: it loads the rows of tempresa, tconf, tseg and the working year's
 * tanounidade into controls, and writes back the columns that differ when it closes. The
 * constructor builds the pages and registers controls by column name; aoMostrar makes sure the
 * rows exist and calls carrega, which fills the controls and keeps the values read as a baseline.
 * Closing ends in done, where Grava compares the controls with that baseline and saves the four
 * tables in one transaction. The year's limits and dates also exist in tempresa, and columns that
 * were left or changed are copied there.
 */
#include "ConfiguraSistema.h"

#include "ControlesVinculados.h"

#include "AlteraCodigoAluno.h"
#include "Contexto.h"
#include "Banco.h"
#include "Dm_Base.h"
#include "GravaColunas.h"
#include "IniFile.h"
#include "Mensagens.h"
#include "ParametrosAno.h"
#include "Pasta.h"
#include "Pele.h"
#include "Tela.h"
#include "Principal.h"
#include "LeitorRtf.h"
#include "RegistraNotasDiagnostico.h"
#include "Transacao.h"
#include "EditData.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

TF_ConfiguraSistema *F_ConfiguraSistema = nullptr;

// ---- window ----

namespace {

// The kind of an edit sets its input rule in montaGerais; valorEdit later recognises the kind
// again by the mask or validator that was set.
enum class Tipo { Texto, Inteiro, Decimal, Hora };

// Start and end of five periods, in pairs. montaGerais derives row and side from the position, so
// the order must stay start, end, start, end.
const char *const kDatasAno[] = {"Un1DE", "Un1AT", "Un2DE", "Un2AT", "Un3DE", "Un3AT", "Un4DE", "Un4AT", "Un5DE", "Un5AT"};
// Columns that tempresa and tanounidade both have. carrega shows the year's value, and
// valoresEmpresa copies it to the school record.
const char *const kLimiaresAno[] = {"DiasLetivos", "Media", "NotaProvaFinal", "MediaFreq"};
// Five lesson times for each of three shifts, addressed as shift * 5 + lesson: shift 1, lesson 2
// is index 7, "tt3".
const char *const kHoras[] = {"tm1", "tm2", "tm3", "tm4", "tm5", "tt1", "tt2", "tt3", "tt4", "tt5",
                              "tn1", "tn2", "tn3", "tn4", "tn5"};

// One "last code" counter: its label, the table that holds it and its column. An entry in kUltimos
// is enough to get the edit, the reading and the saving, since all three are derived from that
// list; the table must be "tconf" or "tseg" to be picked up by the column lists below.
struct Ultimo
{
    const char *rotulo;
    const char *tabela;
    const char *coluna;
};
const Ultimo kUltimos[] = {
    {"Aluno", "tconf", "UltimoAluno"},         {"Recibo", "tconf", "UltimoRecibo"},
    {"Entrevista", "tseg", "UltimoEntrevista"}, {"Ensino", "tconf", "UltimoGrau"},
    {"Turma", "tconf", "UltimoTurma"},         {"Usuário", "tconf", "UltimoUsuario"},
    {"Ocorrência", "tseg", "UltimoOcorrencia"}, {"Motorista", "tconf", "UltimoMotorista"},
    {"Disciplina", "tconf", "UltimoDisciplina"}, {"Professor", "tseg", "UltimoProfessor"},
    {"Matrícula", "tseg", "UltimoMatricula"},   {"Oficina", "tconf", "UltimoOficina"},
    {"Aluno antigo", "tconf", "UltimoAntigo"},
};

QStringList lista(std::initializer_list<const char *> l)
{
    QStringList r;
    for (const char *c : l)
        r << QString::fromLatin1(c);
    return r;
}
// Takes the constant arrays above, with their length deduced, so a column added to one of them is
// followed without a count to update.
template <size_t N> QStringList lista(const char *const (&l)[N])
{
    QStringList r;
    for (const char *c : l)
        r << QString::fromLatin1(c);
    return r;
}

// The columns of tconf that this window reads and writes. carrega and valoresConf both use this
// list, so the baseline and the new values have the same keys and can be compared.
const QStringList &colunasConf()
{
    static const QStringList c = [] {
        QStringList r{QStringLiteral("localbackup")};
        for (const Ultimo &u : kUltimos)
            if (qstrcmp(u.tabela, "tconf") == 0)
                r << QString::fromLatin1(u.coluna);
        return r;
    }();
    return c;
}

// The same for tseg: the four mail settings and the counters kept in that table. TERMORESP is not
// in the list because the term has no line edit and is handled apart.
const QStringList &colunasSeg()
{
    static const QStringList c = [] {
        QStringList r = lista({"HOSTSMTP", "PORTSMTP", "USERID", "EMAILADMIN"});
        for (const Ultimo &u : kUltimos)
            if (qstrcmp(u.tabela, "tseg") == 0)
                r << QString::fromLatin1(u.coluna);
        return r;
    }();
    return c;
}


} // namespace

TF_ConfiguraSistema::TF_ConfiguraSistema(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    F_ConfiguraSistema = this;
    setObjectName(QStringLiteral("F_ConfiguraSistema"));
    setWindowTitle(QStringLiteral("Configurações do sistema"));
    setModal(true);

    auto *l = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // each page scrolls when the screen is shorter than it: "Fechar" stays on the screen
    PageControl1->addTab(new TAreaRolagem(montaGerais()), QStringLiteral("Configurações gerais"));
    PageControl1->addTab(new TAreaRolagem(montaImagens()), QStringLiteral("Imagens"));
    PageControl1->addTab(new TAreaRolagem(montaSkins()), QStringLiteral("Pele do sistema"));
    PageControl1->addTab(new TAreaRolagem(montaTermo()), QStringLiteral("Termo Responsabilidade "));
    PageControl1->addTab(new TAreaRolagem(montaUtilitario()), QStringLiteral("Utilitário"));
    l->addWidget(PageControl1, 1);
    BtFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtFechar->setObjectName(QStringLiteral("BtFechar"));
    BtFechar->setToolTip(QStringLiteral("Volta a Tela Inicial"));
    // In a dialog, Enter in a line edit presses an auto-default button; here that would save and
    // close the window in the middle of typing.
    BtFechar->setAutoDefault(false);
    connect(BtFechar, &QPushButton::clicked, this, &QWidget::close);
    auto *baixo = new QHBoxLayout;
    baixo->addStretch();
    baixo->addWidget(BtFechar);
    l->addLayout(baixo);
}

TF_ConfiguraSistema::~TF_ConfiguraSistema()
{
    // Leaves the global alone when a later window has already replaced this one.
    if (F_ConfiguraSistema == this)
        F_ConfiguraSistema = nullptr;
}

QString TF_ConfiguraSistema::PastaSkins() { return Pasta::noPrograma(QStringLiteral("skins/")); }

// Registers f to run when w loses the focus. The filter installed here brings the event to
// eventFilter, which looks f up by the widget.
void TF_ConfiguraSistema::apos(QWidget *w, std::function<void()> f)
{
    w->installEventFilter(this);
    m_aoSair.insert(w, std::move(f));
}

QWidget *TF_ConfiguraSistema::montaGerais()
{
    auto *pagina = new QWidget;
    auto *g = new QGridLayout(pagina);

    // Creates the edit of one column with the input rule of its kind and files it in m_edits under
    // the column name. carrega and valorEdit find it by that name, so a column whose edit is not
    // made here is neither shown nor read back.
    auto novo = [this](QWidget *pai, const QString &coluna, Tipo tipo, int tamanho = 0) {
        auto *e = new QLineEdit(pai);
        e->setObjectName(coluna);
        switch (tipo) {
        case Tipo::Texto:
            if (tamanho > 0)
                e->setMaxLength(tamanho);
            break;
        case Tipo::Inteiro:
            e->setValidator(new QIntValidator(0, 2147483647, e));
            break;
        case Tipo::Decimal:
            // a typed "," or "." is the decimal separator
            ComoDecimal(e, 6, 4);
            break;
        case Tipo::Hora:
            // In a Qt mask 9 is a required digit and 0 an optional one, so "7:30 às 8:20 h" can be
            // typed without leading zeros. The backslash makes the final h a literal, as a bare h
            // would stand for a hexadecimal digit.
            e->setInputMask(QStringLiteral("09:99 às 09:99 \\h"));
            break;
        }
        m_edits.insert(coluna, e);
        return e;
    };
    // Puts the label at col and the control at col + 1, so neighbouring pairs on a row must be two
    // columns apart.
    auto rotulado = [](QGridLayout *gl, QWidget *pai, const QString &rotulo, QWidget *w, int linha, int col) {
        auto *r = new QLabel(rotulo, pai);
        r->setBuddy(w);
        gl->addWidget(r, linha, col);
        gl->addWidget(w, linha, col + 1);
    };

    rotulado(g, pagina, QStringLiteral("Página de notícias"), novo(pagina, QStringLiteral("PaginaNoticias"), Tipo::Texto, 160), 0, 0);
    rotulado(g, pagina, QStringLiteral("Página Webmail"), novo(pagina, QStringLiteral("PaginaFTP"), Tipo::Texto, 160), 1, 0);

    auto *email = new QGroupBox(QStringLiteral("CONFIGURAÇÕES PARA ENVIO DE E-MAIL"), pagina);
    auto *ge = new QGridLayout(email);
    rotulado(ge, email, QStringLiteral("Smtp (servidor)"), novo(email, QStringLiteral("HOSTSMTP"), Tipo::Texto, 80), 0, 0);
    rotulado(ge, email, QStringLiteral("Porta (smtp) "), novo(email, QStringLiteral("PORTSMTP"), Tipo::Inteiro), 0, 2);
    rotulado(ge, email, QStringLiteral("Login (smtp)"), novo(email, QStringLiteral("USERID"), Tipo::Texto, 80), 1, 0);
    rotulado(ge, email, QStringLiteral("E-mail remetente"), novo(email, QStringLiteral("EMAILADMIN"), Tipo::Texto, 80), 1, 2);
    g->addWidget(email, 2, 0, 1, 4);

    auto *ultimos = new QGroupBox(QStringLiteral("ÚLTIMOS CÓDIGOS"), pagina);
    auto *gu = new QGridLayout(ultimos);
    int i = 0;
    // Four counters to a row, two grid columns each: "Usuário", index 5, lands on row 1, column 2.
    for (const Ultimo &u : kUltimos) {
        rotulado(gu, ultimos, QString::fromUtf8(u.rotulo), novo(ultimos, QString::fromLatin1(u.coluna), Tipo::Inteiro),
                 i / 4, (i % 4) * 2);
        ++i;
    }
    g->addWidget(ultimos, 3, 0, 1, 4);

    auto *backup = new QWidget(pagina);
    auto *hb = new QHBoxLayout(backup);
    hb->setContentsMargins(0, 0, 0, 0);
    QLineEdit *local = novo(backup, QStringLiteral("localbackup"), Tipo::Texto, 200);
    // Changes the object name only. In m_edits the key is still "localbackup", which is what
    // loading and saving use.
    local->setObjectName(QStringLiteral("DirectoryEdit1"));
    auto *escolhe = new QToolButton(backup);
    escolhe->setText(QStringLiteral("..."));
    escolhe->setToolTip(QStringLiteral("Escolher a pasta do backup"));
    escolhe->setAccessibleName(QStringLiteral("Escolher a pasta do backup"));
    connect(escolhe, &QToolButton::clicked, this, [this, local] {
        // Cancelling the dialog returns an empty text and keeps the present folder; a chosen
        // "/dados" is stored as "/dados/".
        const QString d = QFileDialog::getExistingDirectory(this, QString(), local->text());
        if (!d.isEmpty())
            local->setText(d.endsWith(u'/') ? d : d + u'/');
    });
    hb->addWidget(local, 1);
    hb->addWidget(escolhe);
    rotulado(g, pagina, QStringLiteral("Caminho para backup"), backup, 4, 0);
    g->addWidget(new QLabel(QStringLiteral("(o último caractere deve ser o \"/\" ou \"\\\" ) "), pagina), 4, 2, 1, 2);

    auto *boletim = new QGroupBox(QStringLiteral("Informações para boletim e histórico"), pagina);
    auto *gb = new QGridLayout(boletim);
    QLineEdit *ano = novo(boletim, QStringLiteral("Ano"), Tipo::Inteiro);
    ano->setReadOnly(true); // the year is changed with "<<" and ">>" of the main window
    rotulado(gb, boletim, QStringLiteral("Ano Base"), ano, 0, 0);
    rotulado(gb, boletim, QStringLiteral("Dias Letivos"), novo(boletim, QStringLiteral("DiasLetivos"), Tipo::Inteiro), 0, 2);
    rotulado(gb, boletim, QStringLiteral("Média"), novo(boletim, QStringLiteral("Media"), Tipo::Decimal), 1, 0);
    rotulado(gb, boletim, QStringLiteral("Nota Min. prova final"), novo(boletim, QStringLiteral("NotaProvaFinal"), Tipo::Decimal),
             1, 2);
    // The minimum attendance is hidden but still loaded and saved with the other limits, so the
    // edit has to exist.
    QLineEdit *freq = novo(boletim, QStringLiteral("MediaFreq"), Tipo::Decimal);
    auto *rotFreq = new QLabel(QStringLiteral("Freq Mínima em %"), boletim);
    rotFreq->setBuddy(freq);
    freq->hide();
    rotFreq->hide();
    // Leaving one of these edits marks its column for copying to the school record, even when the
    // value was not changed. That lets a user bring an outdated copy in tempresa back in line by
    // passing through the field.
    for (const char *c : kLimiaresAno) {
        const QString col = QString::fromLatin1(c);
        apos(m_edits.value(col), [this, col] { saiuDoAno(col); });
    }

    auto *modalidade = new QGroupBox(QStringLiteral("Modalidade"), boletim);
    auto *hm = new QHBoxLayout(modalidade);
    RadioGroupModalidade = new QButtonGroup(this);
    // The button id is the number of units itself. carrega finds the button from the stored
    // tipounidade text with toInt, and valoresAno writes the id back as text.
    for (int u = 3; u <= 5; ++u) {
        auto *r = new QRadioButton(QStringLiteral("%1 Unidades").arg(u), modalidade);
        r->setObjectName(QStringLiteral("Modalidade%1").arg(u));
        RadioGroupModalidade->addButton(r, u);
        hm->addWidget(r);
    }
    gb->addWidget(modalidade, 2, 0, 1, 2);
    CheckRemoto = new QCheckBox(QStringLiteral("Atividades remotas"), boletim);
    CheckRemoto->setObjectName(QStringLiteral("CheckRemoto"));
    gb->addWidget(CheckRemoto, 2, 2, 1, 2);

    auto *periodos = new QGroupBox(QStringLiteral("Período das unidades"), boletim);
    auto *gp = new QGridLayout(periodos);
    // Each period is a row, with its end date three columns right of its start: Un3AT, index 5,
    // goes to row 2, column 3.
    for (int k = 0; k < 10; ++k) {
        const QString col = QString::fromLatin1(kDatasAno[k]);
        auto *d = new TXDBDateEdit(periodos);
        d->setObjectName(col);
        m_datas.insert(col, d);
        auto *limpa = new QToolButton(periodos);
        limpa->setObjectName(QStringLiteral("Limpa") + col);
        limpa->setText(QStringLiteral("X"));
        limpa->setToolTip(QStringLiteral("Limpa a data"));
        limpa->setAccessibleName(QStringLiteral("Limpa a data"));
        connect(limpa, &QToolButton::clicked, this, [d] { d->setData(QDate()); });
        m_limpa.insert(col, limpa);
        auto *r = new QLabel(k % 2 == 0 ? QStringLiteral("De") : QStringLiteral("a"), periodos);
        r->setBuddy(d);
        gp->addWidget(r, k / 2, (k % 2) * 3);
        gp->addWidget(d, k / 2, (k % 2) * 3 + 1);
        gp->addWidget(limpa, k / 2, (k % 2) * 3 + 2);
        apos(d, [this, col] { saiuDoAno(col); });
    }
    gb->addWidget(periodos, 3, 0, 1, 4);

    auto *horarios = new QGroupBox(QStringLiteral("Horários das aulas"), boletim);
    auto *hh = new QVBoxLayout(horarios);
    auto *turnos = new QTabWidget(horarios);
    const char *const nomesTurno[] = {"Manhã", "Tarde", "Noite"};
    for (int t = 0; t < 3; ++t) {
        auto *pt = new QWidget;
        auto *gt = new QGridLayout(pt);
        for (int k = 0; k < 5; ++k) {
            const QString col = QString::fromLatin1(kHoras[t * 5 + k]);
            QLineEdit *e = novo(pt, col, Tipo::Hora);
            rotulado(gt, pt, QStringLiteral("%1º Tempo").arg(k + 1), e, k, 0);
            // leaving a lesson time copies the year's pass mark into the school record
            apos(e, [this] { saiuDoAno(QStringLiteral("Media")); });
        }
        turnos->addTab(pt, QString::fromUtf8(nomesTurno[t]));
    }
    hh->addWidget(turnos);
    gb->addWidget(horarios, 4, 0, 1, 4);
    g->addWidget(boletim, 5, 0, 1, 4);

    auto *faltas = new QGroupBox(QStringLiteral("Considerar para cômputo de faltas"), pagina);
    auto *vf = new QVBoxLayout(faltas);
    // The ids carry the meaning of tipofalta: 0 is "G" and 1 is "C". carrega and valoresEmpresa
    // rely on the same pairing.
    RadioGroupFaltas = new QButtonGroup(this);
    auto *g1 = new QRadioButton(QStringLiteral("Lançamento de faltas por disciplina/unidade (trimestre)"), faltas);
    g1->setObjectName(QStringLiteral("FaltasG"));
    auto *c1 = new QRadioButton(QStringLiteral("Lançamento de faltas pela chamada"), faltas);
    c1->setObjectName(QStringLiteral("FaltasC"));
    RadioGroupFaltas->addButton(g1, 0);
    RadioGroupFaltas->addButton(c1, 1);
    vf->addWidget(g1);
    vf->addWidget(c1);
    g->addWidget(faltas, 6, 0, 1, 4);
    g->setRowStretch(7, 1);
    return pagina;
}

QWidget *TF_ConfiguraSistema::montaImagens()
{
    auto *pagina = new QWidget;
    auto *l = new QVBoxLayout(pagina);
    l->addWidget(new QLabel(QStringLiteral("Imagem na tela principal"), pagina));
    LabelImagem = new QLabel(pagina);
    LabelImagem->setObjectName(QStringLiteral("LabelImagem"));
    l->addWidget(LabelImagem);
    auto *h = new QHBoxLayout;
    Image1 = new QLabel(pagina);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setFixedSize(240, 180);
    Image1->setFrameShape(QFrame::Box);
    FileListBox1 = new QListWidget(pagina);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    FileListBox1->setAccessibleName(QStringLiteral("Imagens de fundo"));
    // The list holds bare file names, so the folder is put in front; carrega has made sure that it
    // ends with "/".
    connect(FileListBox1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *it) { EscolheImagem(m_pastaImagens + it->text()); });
    h->addWidget(Image1);
    h->addWidget(FileListBox1, 1);
    l->addLayout(h, 1);
    return pagina;
}

QWidget *TF_ConfiguraSistema::montaSkins()
{
    auto *pagina = new QWidget;
    auto *l = new QVBoxLayout(pagina);
    l->addWidget(new QLabel(QStringLiteral("Caminho da skin (pele) do sistema"), pagina));
    LabelSkin = new QLabel(pagina);
    LabelSkin->setObjectName(QStringLiteral("LabelSkin"));
    l->addWidget(LabelSkin);
    FileListBox2 = new QListWidget(pagina);
    FileListBox2->setObjectName(QStringLiteral("FileListBox2"));
    FileListBox2->setAccessibleName(QStringLiteral("Peles do sistema"));
    // The current item can be null, for instance when the list is emptied, so it is tested before
    // use.
    auto escolhe = [this] {
        if (QListWidgetItem *it = FileListBox2->currentItem())
            EscolheSkin(PastaSkins() + it->text());
    };
    // The three signals cover mouse, activation and arrow keys. One click on another row raises
    // both currentItemChanged and itemClicked, so EscolheSkin can run twice for the same choice
    // and must stay harmless to repeat.
    connect(FileListBox2, &QListWidget::itemClicked, this, escolhe);
    connect(FileListBox2, &QListWidget::itemActivated, this, escolhe);
    connect(FileListBox2, &QListWidget::currentItemChanged, this, escolhe);
    l->addWidget(FileListBox2, 1);
    return pagina;
}

QWidget *TF_ConfiguraSistema::montaTermo()
{
    auto *pagina = new QWidget;
    auto *l = new QVBoxLayout(pagina);
    // The term is not filed in m_edits. Whether it needs saving is told by the document's modified
    // flag, which carrega resets and Grava reads.
    Termo = new QTextEdit(pagina);
    Termo->setObjectName(QStringLiteral("TERMORESP"));
    Termo->setAcceptRichText(true);
    l->addWidget(Termo, 1);
    l->addWidget(new QLabel(QStringLiteral("CAMPOS VARIÁVEIS:"), pagina));
    l->addWidget(new QLabel(QStringLiteral("#ALUNO#    #ESCOLA#    #RESPONSAVEL#      #ENDERECO#    #CIDADE#  #ESTADO#"), pagina));
    l->addWidget(new QLabel(QStringLiteral("#CPFRESPONSAVEL#     #DATA#"), pagina));
    return pagina;
}

QWidget *TF_ConfiguraSistema::montaUtilitario()
{
    auto *pagina = new QWidget;
    auto *l = new QVBoxLayout(pagina);
    AlteraCodigo = new TAlteraCodigoAluno(conexao(), pagina);
    l->addWidget(AlteraCodigo);
    NotasDiagnostico = new TRegistraNotasDiagnostico(conexao(), pagina);
    l->addWidget(NotasDiagnostico);
    l->addStretch();
    return pagina;
}

// Loads the window in a fixed order: missing rows are created first, then carrega reads them, and
// the file lists come last because they need the image folder that carrega finds.
void TF_ConfiguraSistema::aoMostrar()
{
    // done saves only when this is set. A window closed without having been loaded holds empty
    // controls, and saving them would wipe the settings.
    m_lido = true;
    QSqlDatabase db = TJanela::db();
    // The year is fixed here, and the reading, the comparison and the saving all use this copy.
    m_ano = Contexto().AnoBase;

    // the settings rows exist before anything is shown
    {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("select count(*) from tempresa")) && q.next() && q.value(0).toInt() == 0)
            q.exec(QStringLiteral("insert into tempresa (Codigo) values (1)"));
        // Both tables keep their settings in the row with Controle = 1, the row that carrega reads
        // and Grava updates. Nothing is inserted when the count itself fails.
        for (const QString &t : {QStringLiteral("tconf"), QStringLiteral("tseg")}) {
            QSqlQuery c(db);
            if (c.exec(QStringLiteral("select count(*) from ") + t + QStringLiteral(" where Controle = 1")) && c.next()
                && c.value(0).toInt() == 0)
                c.exec(QStringLiteral("insert into ") + t + QStringLiteral(" (Controle, Senha) values (1, 0)"));
        }
    }
    // the working year's row, from the school record when missing (MediaFreq not copied)
    CriaAnoSeFaltar(conexao(), m_ano, true, false);
    carrega();

    LabelSkin->setText(leIni(Pasta::noPrograma(QStringLiteral("Pele.ini")), QStringLiteral("Skin"), QStringLiteral("Skin")));
    LabelImagem->setText(m_pastaImagens);
    const QPixmap previa(m_pastaImagens);
    if (QFileInfo(m_pastaImagens).isFile() && !previa.isNull())
        Image1->setPixmap(previa);
    listaArquivos();
}

// Reads the four rows into the baseline maps and shows them. Columns that are not compared by
// value are taken out of the maps on the way.
void TF_ConfiguraSistema::carrega()
{
    QSqlDatabase db = TJanela::db();
    QStringList colEmpresa = lista({"Codigo", "PaginaNoticias", "PaginaFTP", "tipofalta", "dirimagens"});
    colEmpresa << lista(kLimiaresAno) << lista(kDatasAno);
    m_empresa = LeLinha(db, colEmpresa, QStringLiteral("tempresa"), QStringLiteral("order by Codigo limit 1"));
    // Kept apart as the key for the update in Grava, so it never appears among the columns to
    // change.
    m_codigoEmpresa = m_empresa.take(QStringLiteral("Codigo"));
    // The image folder is not edited in this window, so it leaves the map too. It gets a final "/"
    // because file names are appended to it directly; an empty value stays empty and means no
    // image list.
    const QString dir = m_empresa.take(QStringLiteral("dirimagens")).toString();
    m_pastaImagens = dir.isEmpty() ? QString() : (dir.endsWith(u'/') ? dir : dir + u'/');

    m_conf = LeLinha(db, colunasConf(), QStringLiteral("tconf"), QStringLiteral("where Controle = 1"));
    m_seg = LeLinha(db, colunasSeg() + QStringList{QStringLiteral("TERMORESP")}, QStringLiteral("tseg"),
                    QStringLiteral("where Controle = 1"));
    // valoresSeg does not return the term, so it must not stay in the baseline that is compared
    // with it.
    m_termoLido = m_seg.take(QStringLiteral("TERMORESP")).toString();

    QStringList colAno = lista({"Ano", "tipounidade", "remoto"});
    colAno << lista(kLimiaresAno) << lista(kDatasAno) << lista(kHoras);
    m_anoLido = LeLinha(db, colAno, QStringLiteral("tanounidade"), QStringLiteral("where Ano = :ano"),
                        {{QStringLiteral(":ano"), m_ano}});
    if (m_anoLido.isEmpty()) {
        // not even created: an empty row of the working year is written on close
        m_anoLido.insert(QStringLiteral("Ano"), m_ano);
    }

    // Sends each value to the line edit or date edit registered under its column name. Columns
    // without one, such as tipofalta, tipounidade and remoto, fall through and are handled further
    // down.
    auto mostra = [this](const QVariantMap &m) {
        for (auto it = m.cbegin(); it != m.cend(); ++it) {
            if (QLineEdit *e = m_edits.value(it.key()))
                e->setText(it.value().isNull() ? QString() : it.value().toString());
            else if (TXDBDateEdit *d = m_datas.value(it.key()))
                d->setData(it.value().toDate());
        }
    };
    mostra(m_empresa);
    mostra(m_conf);
    mostra(m_seg);
    // Comes after m_empresa because both maps contain the limits and dates, and the last one shown
    // wins. The loops below are still needed: when the year has no row, this map holds just "Ano",
    // and without them the school's values would stay on the screen as if they were the year's.
    mostra(m_anoLido);
    // the school record's copies are not edited here: the year row's values are shown
    for (const char *c : kLimiaresAno)
        if (QLineEdit *e = m_edits.value(QString::fromLatin1(c)))
            e->setText(m_anoLido.value(QString::fromLatin1(c)).isNull() ? QString()
                                                                         : m_anoLido.value(QString::fromLatin1(c)).toString());
    for (const char *c : kDatasAno)
        m_datas.value(QString::fromLatin1(c))->setData(m_anoLido.value(QString::fromLatin1(c)).toDate());

    // A missing or empty type converts to 0, for which there is no button, so the selection is
    // left as it is.
    const QString tipo = m_anoLido.value(QStringLiteral("tipounidade")).toString();
    if (QAbstractButton *b = RadioGroupModalidade->button(tipo.toInt()))
        b->setChecked(true);
    CheckRemoto->setChecked(m_anoLido.value(QStringLiteral("remoto")).toString() == QLatin1String("S"));
    const QString falta = m_empresa.value(QStringLiteral("tipofalta")).toString();
    if (falta == QLatin1String("G"))
        RadioGroupFaltas->button(0)->setChecked(true);
    else if (falta == QLatin1String("C"))
        RadioGroupFaltas->button(1)->setChecked(true);

    // The stored term may be RTF, HTML or plain text. RTF is recognised by its opening "{\rtf" and
    // shown as plain text, so its formatting is lost on the screen but stays in the table until
    // the user edits the term.
    const QString termo = m_termoLido;
    if (termo.startsWith(QLatin1String("{\\rtf")))
        Termo->setPlainText(textoDeRtf(termo));
    else if (Qt::mightBeRichText(termo))
        Termo->setHtml(termo);
    else
        Termo->setPlainText(termo);
    // Filling the editor must not count as an edit; otherwise closing the window would rewrite an
    // untouched term as HTML.
    Termo->document()->setModified(false);
}

void TF_ConfiguraSistema::listaArquivos()
{
    // Emptying and filling the list can change its current item, which would call EscolheSkin, and
    // that writes Pele.ini and changes the look. The signals stay blocked until no row is current.
    FileListBox2->blockSignals(true);
    FileListBox2->clear();
    FileListBox2->addItems(QDir(PastaSkins()).entryList({QStringLiteral("*.qss")}, QDir::Files, QDir::Name));
    FileListBox2->setCurrentRow(-1);
    FileListBox2->blockSignals(false);
    FileListBox1->clear();
    if (!m_pastaImagens.isEmpty()) {
        const QStringList arquivos = QDir(m_pastaImagens).entryList(QDir::Files, QDir::Name);
        for (const QString &a : arquivos) {
            // Compares the extension in upper case, so "foto.Jpeg" is listed; files of other
            // types, such as PNG, are skipped.
            const QString ext = QFileInfo(a).suffix().toUpper();
            if (ext == QLatin1String("JPG") || ext == QLatin1String("BMP") || ext == QLatin1String("JPEG"))
                FileListBox1->addItem(a);
        }
    }
}

// The file is opened just to find out whether it can be read. On failure neither Pele.ini nor the
// present look is touched.
void TF_ConfiguraSistema::EscolheSkin(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        Mensagens::erro(QStringLiteral("Não foi possível abrir o arquivo ") + arquivo + QStringLiteral(": ") + f.errorString(),
                        this);
        return;
    }
    f.close();
    escreveIni(Pasta::noPrograma(QStringLiteral("Pele.ini")), QStringLiteral("Skin"), QStringLiteral("Skin"), arquivo);
    LabelSkin->setText(arquivo);
    // MudaPele is given no path, and Pele.ini already holds the new choice when it is called.
    // Without a main window the file is applied directly.
    if (F_Principal)
        F_Principal->MudaPele();
    else
        Pele::aplicaArquivo(arquivo);
}

void TF_ConfiguraSistema::EscolheImagem(const QString &arquivo)
{
    // Decoding the picture first means that a broken or missing file leaves the context, the main
    // window and the preview unchanged.
    const QPixmap img(arquivo);
    if (img.isNull()) {
        Mensagens::erro(QStringLiteral("Não foi possível abrir a imagem ") + arquivo, this);
        return;
    }
    // for this run only: Pele.ini is not written
    Contexto().ImagemFundo = arquivo;
    if (F_Principal)
        F_Principal->MostraImagemFundo(arquivo);
    Image1->setPixmap(img);
    LabelImagem->setText(arquivo);
}

// Records just the column name. The value is read when saving, so whatever is typed later is still
// the one copied, and leaving a field repeatedly adds nothing.
void TF_ConfiguraSistema::saiuDoAno(const QString &coluna) { m_copiaEmpresa.insert(coluna); }

// Turns the content of an edit into the value for its column. An empty edit gives a null QVariant,
// not 0 or an empty text, so clearing a field clears the column.
QVariant TF_ConfiguraSistema::valorEdit(const QString &coluna) const
{
    const QLineEdit *e = m_edits.value(coluna);
    if (!e)
        return {};
    // Tested first because the text of a masked edit includes the literal characters of the mask;
    // a plain check for emptiness would take an untouched lesson time for a filled one.
    if (!e->inputMask().isEmpty()) {
        const QString t = TextoDoEdit(e);
        return t.isEmpty() ? QVariant() : QVariant(t);
    }
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return {};
    if (qobject_cast<const QIntValidator *>(e->validator()))
        return t.toLongLong();
    if (qobject_cast<const QRegularExpressionValidator *>(e->validator()))
        return QString(t).replace(u',', u'.').toDouble();
    // Free text keeps its outer blanks; the trimmed copy served the emptiness test and the number
    // conversions.
    return e->text();
}

QVariantMap TF_ConfiguraSistema::valoresEmpresa() const
{
    // Starts from the values read, so a column that nothing below replaces compares as unchanged.
    QVariantMap v = m_empresa;
    v.insert(QStringLiteral("PaginaNoticias"), valorEdit(QStringLiteral("PaginaNoticias")));
    v.insert(QStringLiteral("PaginaFTP"), valorEdit(QStringLiteral("PaginaFTP")));
    // checkedId is -1 while neither option is chosen; the stored tipofalta is then kept.
    const int f = RadioGroupFaltas->checkedId();
    if (f >= 0)
        v.insert(QStringLiteral("tipofalta"), f == 0 ? QStringLiteral("G") : QStringLiteral("C"));
    // the copies of the year's settings follow the year row for every edit the user left
    // (and for every value changed, whatever way it was changed)
    const QVariantMap ano = valoresAno();
    // Works on a copy: the marks are cleared by Grava after a successful commit, so a refused save
    // still has them for the next attempt.
    QSet<QString> copia = m_copiaEmpresa;
    for (const QString &c : ColunasAlteradas(m_anoLido, ano).keys())
        copia.insert(c);
    // Limits the copy to columns that were read from tempresa. If Media goes from 6 to 7, the
    // school record gets 7 as well; a changed tm1 is in the set too but is dropped here, as
    // tempresa was not read for it.
    for (const QString &c : std::as_const(copia))
        if (m_empresa.contains(c))
            v.insert(c, ano.value(c));
    return v;
}

QVariantMap TF_ConfiguraSistema::valoresConf() const
{
    QVariantMap v;
    for (const QString &c : colunasConf())
        v.insert(c, valorEdit(c));
    return v;
}

QVariantMap TF_ConfiguraSistema::valoresSeg() const
{
    QVariantMap v;
    for (const QString &c : colunasSeg())
        v.insert(c, valorEdit(c));
    return v;
}

QVariantMap TF_ConfiguraSistema::valoresAno() const
{
    QVariantMap v;
    // Uses the year fixed in aoMostrar and not the text of the read-only edit, so the key does not
    // depend on a control.
    v.insert(QStringLiteral("Ano"), m_ano);
    for (const char *c : kLimiaresAno)
        v.insert(QString::fromLatin1(c), valorEdit(QString::fromLatin1(c)));
    for (const char *c : kHoras)
        v.insert(QString::fromLatin1(c), valorEdit(QString::fromLatin1(c)));
    for (const char *c : kDatasAno)
        v.insert(QString::fromLatin1(c), m_datas.value(QString::fromLatin1(c))->Data());
    // Without a chosen button the id is -1 and the column is left out, so no invalid type is
    // written.
    const int u = RadioGroupModalidade->checkedId();
    if (u >= 3)
        v.insert(QStringLiteral("tipounidade"), QString::number(u));
    v.insert(QStringLiteral("remoto"), CheckRemoto->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    return v;
}

bool TF_ConfiguraSistema::Grava(QString *erro)
{
    // Everything is read from the controls and compared before the transaction opens, so it covers
    // database work alone.
    const QVariantMap seg = valoresSeg(), conf = valoresConf(), empresa = valoresEmpresa(), ano = valoresAno();
    QVariantMap segAlt = ColunasAlteradas(m_seg, seg);
    // Goes by the modified flag, not by comparing texts: toHtml produces a whole HTML document,
    // which would differ from a stored plain or RTF term even without an edit.
    if (Termo->document()->isModified())
        segAlt.insert(QStringLiteral("TERMORESP"), Termo->toHtml());
    const QVariantMap confAlt = ColunasAlteradas(m_conf, conf);
    const QVariantMap empresaAlt = ColunasAlteradas(m_empresa, empresa);
    const QVariantMap anoAlt = ColunasAlteradas(m_anoLido, ano);

    Transacao t(conexao());
    if (!t.ok()) {
        if (erro)
            *erro = t.erro();
        return false;
    }
    QSqlDatabase db = t.db();
    // The chain stops at the first failure, so erro keeps the message of the update that failed.
    bool ok = AtualizaColunas(db, QStringLiteral("tseg"), QStringLiteral("Controle"), 1, segAlt, erro)
              && AtualizaColunas(db, QStringLiteral("tconf"), QStringLiteral("Controle"), 1, confAlt, erro)
              && AtualizaColunas(db, QStringLiteral("tempresa"), QStringLiteral("Codigo"), m_codigoEmpresa, empresaAlt, erro);
    // The year's row may still be absent, since its creation in aoMostrar is not checked. The
    // query decides between update and insert, and is skipped when nothing of the year changed.
    if (ok && !anoAlt.isEmpty()) {
        QSqlQuery existe(db);
        existe.prepare(QStringLiteral("select Ano from tanounidade where Ano = :ano"));
        existe.bindValue(QStringLiteral(":ano"), m_ano);
        if (!existe.exec()) {
            ok = false;
            if (erro)
                *erro = MensagemBanco(existe.lastError());
        } else if (existe.next()) {
            ok = AtualizaColunas(db, QStringLiteral("tanounidade"), QStringLiteral("Ano"), m_ano, anoAlt, erro);
        } else {
            QVariantMap novo = anoAlt;
            // The year has to be supplied explicitly: it equals the baseline value, so it is not
            // expected among the changed columns.
            novo.insert(QStringLiteral("Ano"), m_ano);
            ok = InsereColunas(db, QStringLiteral("tanounidade"), novo, erro);
        }
    }
    // A refused commit counts as a failed save and goes on to the same return, before any baseline
    // is moved.
    if (ok && !t.commit()) {
        ok = false;
        if (erro)
            *erro = t.erro();
    }
    if (!ok)
        return false;
    // The baselines move to the saved values only after the commit. After a failure they still
    // describe what was read, so the next attempt finds the same differences again.
    m_seg = seg;
    m_conf = conf;
    m_empresa = empresa;
    m_anoLido = ano;
    m_copiaEmpresa.clear();
    Termo->document()->setModified(false);
    // Datasets elsewhere in the program may still show the old rows. They are refreshed when they
    // use this connection and are just browsing; one with an edit in progress is left alone so
    // that the edit is not lost.
    if (Dm_Base && Dm_Base->conexao() == conexao())
        for (Dataset *d : {static_cast<Dataset *>(Dm_Base->TEmpresa), static_cast<Dataset *>(Dm_Base->TConf),
                           static_cast<Dataset *>(Dm_Base->TSeg), static_cast<Dataset *>(Dm_Base->TAnoUnidade)})
            if (d->Active() && d->State() == Dataset::Navegando)
                d->Refresh();
    return true;
}

// Closing a dialog by its button, by Esc or by the title bar ends here, so the save does not
// depend on how the user leaves. m_gravado keeps a repeated call from saving twice.
void TF_ConfiguraSistema::done(int r)
{
    if (m_lido && !m_gravado) {
        QString erro;
        if (!Grava(&erro)) {
            // nothing typed is lost: the window stays open as it was
            Mensagens::erro(erro, this);
            // Returning without calling the base keeps the dialog open.
            return;
        }
        m_gravado = true;
        // Brings the running program in line with what was just saved. A limit left blank does not
        // reset its context value, which stays as it was.
        TContextoTrabalho &ctx = Contexto();
        const QVariantMap ano = valoresAno();
        if (!ano.value(QStringLiteral("Media")).isNull())
            ctx.MediaAno = ano.value(QStringLiteral("Media")).toDouble();
        if (!ano.value(QStringLiteral("NotaProvaFinal")).isNull())
            ctx.NotaProvaFinalAno = ano.value(QStringLiteral("NotaProvaFinal")).toDouble();
        if (!ano.value(QStringLiteral("MediaFreq")).isNull())
            ctx.MediaFreqAno = ano.value(QStringLiteral("MediaFreq")).toDouble();
        if (!ano.value(QStringLiteral("DiasLetivos")).isNull())
            ctx.DiasLetivosAno = ano.value(QStringLiteral("DiasLetivos")).toInt();
    }
    TJanela::done(r);
}

bool TF_ConfiguraSistema::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusOut) {
        const auto razao = static_cast<QFocusEvent *>(e)->reason();
        // Switching to another window or opening a popup, such as a context menu, takes the focus
        // without the user having left the field, so those two reasons do not count.
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
            if (auto f = m_aoSair.value(o))
                f();
    }
    // The event is passed on in every case; the filter observes the focus change and does not
    // consume it.
    return TJanela::eventFilter(o, e);
}
