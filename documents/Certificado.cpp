/*
 * Builds the window that issues certificates, individual sheets, attendance sheets and class
 * lists, and runs the first three jobs itself. CheckBox1 switches between a class and a single
 * student. Choosing a class stores its code, shift and subjects, which the buttons later read.
 * Certificates go through PercorreAlunos, which reads the marks of the whole group at once and
 * then calls back for each student, updating the current class, result and selected student on the
 * way. Other buttons are wired through ListasCertificado and PainelMaterialMerenda, which hand
 * back reports to preview.
 */
#include "Certificado.h"

#include "Contexto.h"
#include "DadosNotas.h"
#include "EditData.h"
#include "Escolhas.h"
#include "ExecucaoLonga.h"
#include "FichaIndividual.h"
#include "FrequenciaMensal.h"
#include "ListaImpressa.h"
#include "ListasCertificado.h"
#include "Mensagens.h"
#include "PainelMaterialMerenda.h"
#include "ParametrosAno.h"
#include "Relatorio.h"
#include "TextosDocumentos.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

using namespace CertificadoConclusao;

namespace {

// Auto-default is switched off because in a dialog Enter pressed in a text box could otherwise
// click one of these buttons.
QPushButton *botao(const QString &texto, const char *nome, QWidget *pai, const QString &dica = QString())
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    if (!dica.isEmpty())
        b->setToolTip(dica);
    return b;
}

QCheckBox *marca(const QString &texto, const char *nome, bool marcada, QWidget *pai)
{
    auto *c = new QCheckBox(texto, pai);
    c->setObjectName(QLatin1String(nome));
    c->setChecked(marcada);
    return c;
}

// A group of radio buttons in a titled box (named 'nome'); the group's ids are the items' positions.
QButtonGroup *opcoes(const QString &titulo, const char *nome, const QStringList &itens, int marcado, QWidget *pai,
                     QGroupBox **caixa = nullptr, bool emLinha = false)
{
    // The order of 'itens' is part of the contract, since callers read checkedId() as a position:
    // BitBtn4Click takes 1 in RadioGroup3 as the deputy head. A 'marcado' of -1 leaves every
    // button off, and checkedId() then returns -1.
    auto *g = new QGroupBox(titulo, pai);
    g->setObjectName(QLatin1String(nome));
    // The cast gives both branches a common type, as the two layout pointers do not convert to
    // each other.
    QBoxLayout *l = emLinha ? static_cast<QBoxLayout *>(new QHBoxLayout(g)) : new QVBoxLayout(g);
    l->setContentsMargins(4, 2, 4, 2);
    l->setSpacing(1);
    auto *grupo = new QButtonGroup(g);
    // The box and the group carry the same object name, so a search by name has to give the type
    // as well. The buttons add their position to it, as in RadioGroup30 and RadioGroup31.
    grupo->setObjectName(QLatin1String(nome));
    for (int i = 0; i < itens.size(); ++i) {
        auto *rb = new QRadioButton(itens[i], g);
        rb->setObjectName(QLatin1String(nome) + QString::number(i));
        grupo->addButton(rb, i);
        l->addWidget(rb);
        if (i == marcado)
            rb->setChecked(true);
    }
    if (caixa)
        *caixa = g;
    return grupo;
}

QLabel *rotulo(const QString &texto, QWidget *buddy, QWidget *pai, const char *nome = nullptr)
{
    // The buddy links the caption to its control for keyboard shortcuts and accessibility, so the
    // control has to be created before its label.
    auto *l = new QLabel(texto, pai);
    if (nome)
        l->setObjectName(QLatin1String(nome));
    l->setBuddy(buddy);
    return l;
}

// A document's section: its heading (one or two lines) and a layout for its controls.
QVBoxLayout *secao(QGridLayout *grade, int linha, int coluna, const QString &titulo, QWidget *pai, int altura = 1)
{
    // Adds a box at the given grid cell, 'altura' rows high, and returns its inner layout. Widgets
    // put into that layout become children of the box, even when they were created with the window
    // as parent.
    auto *g = new QGroupBox(pai);
    g->setObjectName(QStringLiteral("Secao") + QString::number(linha) + QString::number(coluna));
    // The line break becomes a space and simplified() merges the double space this can leave:
    // "SITUAÇÃO \nNO ANO" is announced as "SITUAÇÃO NO ANO".
    g->setAccessibleName(QString(titulo).replace(u'\n', u' ').simplified());
    auto *l = new QVBoxLayout(g);
    l->setContentsMargins(4, 2, 4, 2);
    l->setSpacing(2);
    // Without the top alignment the controls of a section several rows high would spread over its
    // whole height.
    l->setAlignment(Qt::AlignTop);
    auto *cabecalho = new QLabel(titulo, g);
    QFont f = cabecalho->font();
    f.setBold(true);
    cabecalho->setFont(f);
    cabecalho->setAlignment(Qt::AlignCenter);
    l->addWidget(cabecalho);
    grade->addWidget(g, linha, coluna, altura, 1);
    return l;
}

} // namespace

// The widgets are built first and connected last, so setting their initial values runs no handler
// on half-built members. As the window deletes itself on closing, it has to be created with new,
// and a pointer to it is invalid once it has closed.
TF_Certificado::TF_Certificado(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    // released when closed
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("TF_Certificado"));
    setWindowTitle(QStringLiteral("Emissão de certificado"));
    resize(1200, 680);
    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(6, 6, 6, 6);

    // --- the top panel: the class or the student, the date, the signer
    auto *topo = new QGridLayout;
    CheckBox1 = marca(QStringLiteral("Todos os Alunos da Turma"), "CheckBox1", true, this);
    topo->addWidget(CheckBox1, 0, 0, 1, 2);
    // A function rather than a number, so the class picker gets the working year as it stands at
    // the moment of the call.
    const auto anoBase = [] { return Contexto().AnoBase; };
    // The leading :: selects the free function; inside the class the plain name means the member
    // being assigned. The student field below needs it for the same reason.
    CampoTurma = ::CampoTurma(conexao, anoBase, this, false);
    // Edit3 and SpeedButton2 point at widgets owned by the search field; they are shortcuts for
    // the handlers and must not be deleted on their own.
    Edit3 = CampoTurma->Edit;
    Edit3->setObjectName(QStringLiteral("Edit3"));
    SpeedButton2 = CampoTurma->BtBusca;
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setAccessibleName(QStringLiteral("Selecione a Turma"));
    Label4 = rotulo(QStringLiteral("Selecione a Turma (somente alunos matriculados)"), Edit3, this, "Label4");
    topo->addWidget(Label4, 1, 0);
    topo->addWidget(CampoTurma, 1, 1);
    CampoAluno = ::CampoAluno(conexao, this);
    Edit2 = CampoAluno->Edit;
    Edit2->setObjectName(QStringLiteral("Edit2"));
    SpeedButton1 = CampoAluno->BtBusca;
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setAccessibleName(QStringLiteral("Selecione o Aluno"));
    Label1 = rotulo(QStringLiteral("Selecione o Aluno"), Edit2, this, "Label1");
    topo->addWidget(Label1, 2, 0);
    topo->addWidget(CampoAluno, 2, 1);
    topo->setColumnStretch(1, 1);
    DateEdit1 = new TXDBDateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    Label2 = rotulo(QStringLiteral("Data para exibição"), DateEdit1, this, "Label2");
    topo->addWidget(Label2, 0, 2);
    topo->addWidget(DateEdit1, 1, 2);
    RadioGroup3 = opcoes(QStringLiteral("Assinado pelo"), "RadioGroup3",
                         {QStringLiteral("Diretor(a)"), QStringLiteral("Vice-diretor(a)")}, 0, this, &RadioGroup3Caixa);
    topo->addWidget(RadioGroup3Caixa, 0, 3, 3, 1);
    BitBtn2 = botao(QStringLiteral("Fecha"), "BitBtn2", this, QStringLiteral("Volta a Tela Inicial"));
    topo->addWidget(BitBtn2, 0, 4, 3, 1);
    principal->addLayout(topo);

    // --- the documents, a section each
    auto *corpo = new QHBoxLayout;
    auto *secoes = new QGridLayout;
    secoes->setSpacing(4);
    // The variable s is reused for each section, so a control lands in the section opened last;
    // keep each group of lines together when moving one.
    QVBoxLayout *s = secao(secoes, 0, 0, QStringLiteral("CERTIFICADO"), this);
    BitBtn1 = botao(QStringLiteral("Visualizar"), "BitBtn1", this);
    s->addWidget(BitBtn1);

    s = secao(secoes, 1, 0, QStringLiteral("FICHA INDIVIDUAL"), this, 2);
    chk1 = marca(QStringLiteral("Continuun Curricular "), "chk1", true, this);
    s->addWidget(chk1);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems({QStringLiteral("5º/6º anos"), QStringLiteral("6º/7º anos"), QStringLiteral("7º/8º anos"),
                         QStringLiteral("8º/9º anos")});
    // No pair of years is selected at the start, so currentText() is empty until the user picks
    // one, and BitBtn4Click passes that empty text on.
    ComboBox2->setCurrentIndex(-1);
    auto *linhaAno = new QHBoxLayout;
    linhaAno->addWidget(rotulo(QStringLiteral("Ano"), ComboBox2, this, "Label3"));
    linhaAno->addWidget(ComboBox2, 1);
    s->addLayout(linhaAno);
    CheckBox4 = marca(QStringLiteral("Assinatura digital"), "CheckBox4", false, this);
    s->addWidget(CheckBox4);
    BitBtn4 = botao(QStringLiteral("Visualizar"), "BitBtn4", this);
    s->addWidget(BitBtn4);

    s = secao(secoes, 3, 0, QStringLiteral("RELAÇÃO DE ALUNOS"), this);
    BitBtn9 = botao(QStringLiteral("Imprimir"), "BitBtn9", this);
    s->addWidget(BitBtn9);

    s = secao(secoes, 0, 1, QStringLiteral("MÉDIA FINAL"), this, 2);
    // One variable receives the box of each option group in turn, so every box must enter its
    // layout before the next call to opcoes overwrites the pointer.
    QGroupBox *caixa = nullptr;
    RadioGroup2 = opcoes(QStringLiteral("Ordem"), "RadioGroup2",
                         {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Média Final (desc)")}, 0,
                         this, &caixa);
    s->addWidget(caixa);
    BitBtn10 = botao(QStringLiteral("Visualizar"), "BitBtn10", this);
    s->addWidget(BitBtn10);

    s = secao(secoes, 2, 1, QStringLiteral("RELAÇÃO DE ALUNOS C/ SITUAÇÃO \nNO ANO"), this);
    BitBtn12 = botao(QStringLiteral("Imprimir"), "BitBtn12", this);
    s->addWidget(BitBtn12);

    s = secao(secoes, 3, 1, QStringLiteral("RELAÇÃO DE ALUNOS ATIVOS"), this);
    BitBtn13 = botao(QStringLiteral("Imprimir"), "BitBtn13", this);
    s->addWidget(BitBtn13);

    s = secao(secoes, 0, 2, QStringLiteral("QUADRO RESUMO POR SEXO"), this);
    CheckBox3 = marca(QStringLiteral("Somente alunos cursando"), "CheckBox3", false, this);
    s->addWidget(CheckBox3);
    BitBtn14 = botao(QStringLiteral("Imprimir"), "BitBtn14", this);
    s->addWidget(BitBtn14);

    s = secao(secoes, 1, 2, QStringLiteral("RELAÇÃO COM ALUNOS QUE POSSUI\nCELULAR E/OU COMPUTADOR"), this);
    RadioGroup7 = opcoes(QString(), "RadioGroup7",
                         {QStringLiteral("Alunos com e sem tecnologia"),
                          QStringLiteral("Alunos somente com tecnologia"), QStringLiteral("Alunos sem tecnologia")},
                         0, this, &caixa);
    // This group has no title, so the name gives screen readers something to announce.
    caixa->setAccessibleName(QStringLiteral("Alunos com celular e/ou computador"));
    s->addWidget(caixa);
    BitBtn7 = botao(QStringLiteral("Imprimir"), "BitBtn7", this);
    s->addWidget(BitBtn7);

    s = secao(secoes, 2, 2, QStringLiteral("RELAÇÃO COM ALUNOS DE ACORDO\nCOM A REDE DE APOIO FAMILIAR"), this);
    BitBtn15 = botao(QStringLiteral("Imprimir"), "BitBtn15", this);
    s->addWidget(BitBtn15);

    s = secao(secoes, 3, 2, QStringLiteral("RELAÇÃO ESPECIAIS"), this);
    BitBtn11 = botao(QStringLiteral("Imprimir"), "BitBtn11", this);
    s->addWidget(BitBtn11);

    s = secao(secoes, 4, 2, QStringLiteral("RELAÇÃO COM ALUNOS SEM CPF/RG"), this);
    BitBtn16 = botao(QStringLiteral("Imprimir"), "BitBtn16", this);
    s->addWidget(BitBtn16);

    s = secao(secoes, 0, 3, QStringLiteral("PLANILHA MATERIAL/MERENDA ESCOLAR"), this, 3);
    RadioGroup5 =
        opcoes(QStringLiteral("Tipo"), "RadioGroup5",
               {QStringLiteral("Distribuição Material"), QStringLiteral("Entrega Merenda Escolar")}, 0, this, &caixa);
    s->addWidget(caixa);
    LMDSpinEdit1 = new QSpinBox(this);
    LMDSpinEdit1->setObjectName(QStringLiteral("LMDSpinEdit1"));
    LMDSpinEdit1->setRange(0, 99);
    LMDSpinEdit1->setValue(1);
    auto *linhaEtapa = new QHBoxLayout;
    linhaEtapa->addWidget(rotulo(QStringLiteral("Etapa"), LMDSpinEdit1, this, "Label17"));
    linhaEtapa->addWidget(LMDSpinEdit1, 1);
    s->addLayout(linhaEtapa);
    RadioGroup8 = opcoes(QStringLiteral("Sexo"), "RadioGroup8",
                         {QStringLiteral("Ambos"), QStringLiteral("Masculino"), QStringLiteral("Feminino")}, 0, this,
                         &caixa, true);
    s->addWidget(caixa);
    // The mark is on position 3, "Geral", so a sheet printed without touching this group has no
    // single modality chosen.
    RadioGroup9 = opcoes(
        QStringLiteral("Modalidade"), "RadioGroup9",
        {QStringLiteral("Presencial"), QStringLiteral("Remoto"), QStringLiteral("Híbrido"), QStringLiteral("Geral")}, 3,
        this, &caixa, true);
    s->addWidget(caixa);
    CheckBox2 = marca(QStringLiteral("Planilha por rota / sem rota definida"), "CheckBox2", false, this);
    s->addWidget(CheckBox2);
    BitBtn3 = botao(QStringLiteral("Imprimir"), "BitBtn3", this);
    s->addWidget(BitBtn3);

    s = secao(secoes, 3, 3, QStringLiteral("PLANILHA DE FREQUÊNCIA"), this, 2);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                         QStringLiteral("Abril"), QStringLiteral("Maio"), QStringLiteral("Junho"),
                         QStringLiteral("Julho"), QStringLiteral("Agosto"), QStringLiteral("Setembro"),
                         QStringLiteral("Outubro"), QStringLiteral("Novembro"), QStringLiteral("Dezembro")});
    // Without a choice the index is -1, which BitBtn17Click turns into month 0.
    ComboBox1->setCurrentIndex(-1);
    auto *linhaMes = new QHBoxLayout;
    linhaMes->addWidget(rotulo(QStringLiteral("Mês"), ComboBox1, this, "Label25"));
    linhaMes->addWidget(ComboBox1, 1);
    s->addLayout(linhaMes);
    CheckListBox2 = new QListWidget(this);
    CheckListBox2->setObjectName(QStringLiteral("CheckListBox2"));
    CheckListBox2->setMaximumHeight(110);
    s->addWidget(rotulo(QStringLiteral("Disciplina"), CheckListBox2, this, "Label26"));
    s->addWidget(CheckListBox2);
    BitBtn17 = botao(QStringLiteral("Imprimir"), "BitBtn17", this);
    s->addWidget(BitBtn17);
    corpo->addLayout(secoes, 1);

    // --- the selection panel of the class list and the route panel of the sheets, hidden at start
    auto *paineis = new QVBoxLayout;
    Panel4 = new QGroupBox(QStringLiteral("SELEÇÃO DO RESULTADO PARA A IMPRESSÃO"), this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto *l4 = new QVBoxLayout(Panel4);
    CheckListBox1 = new QListWidget(Panel4);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setAccessibleName(QStringLiteral("Resultados"));
    CheckListBox1->setFlow(QListView::TopToBottom);
    // Texts and order are those of CategoriasRelacao::categorias(), so row 4 is "Transferidos" in
    // both. The two lists are written separately and have to be changed together.
    for (const char *c : {"Aprovados", "Reprovados", "Aprovados por conceito de classe", "Falta computar nota",
                          "Transferidos", "Suspensos", "Desistentes", "Desligados", "Ativos", "Falecido"}) {
        auto *item = new QListWidgetItem(QString::fromUtf8(c), CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The state is set even though it is Unchecked, because Qt draws no check box for an item
        // that has no state.
        item->setCheckState(Qt::Unchecked);
    }
    l4->addWidget(CheckListBox1);
    RadioGroup4 = opcoes(
        QString(), "RadioGroup4",
        {QStringLiteral("Todos os alunos"), QStringLiteral("Alunos zona urbana"), QStringLiteral("Alunos zona rural")},
        0, Panel4, &caixa);
    caixa->setAccessibleName(QStringLiteral("Zona"));
    l4->addWidget(caixa);
    RadioGroup1 = opcoes(QStringLiteral("Ordenar por...."), "RadioGroup1",
                         {QStringLiteral("Nome do aluno"), QStringLiteral("Código do aluno")}, 0, Panel4, &caixa);
    l4->addWidget(caixa);
    CheckBox5 = marca(QStringLiteral("Somente matriculados"), "CheckBox5", true, Panel4);
    l4->addWidget(CheckBox5);
    auto *b4 = new QHBoxLayout;
    BitBtn6 = botao(QStringLiteral("Visualizar"), "BitBtn6", Panel4);
    BitBtn8 = botao(QStringLiteral("Fecha"), "BitBtn8", Panel4);
    b4->addWidget(BitBtn6);
    b4->addWidget(BitBtn8);
    l4->addLayout(b4);
    Panel4->hide(); // shown in front of the sections, not laid out with them

    Panel6 = new QGroupBox(QStringLiteral("PLANILHA DISTRIBUIÇÃO DE MATERIAL/MERENDA ESCOLAR"), this);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    auto *l6 = new QVBoxLayout(Panel6);
    Edit1 = new QLineEdit(Panel6);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    SpeedButton4 = new QToolButton(Panel6);
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    SpeedButton4->setText(QStringLiteral("..."));
    SpeedButton4->setAccessibleName(QStringLiteral("Rota do transporte escolar"));
    l6->addWidget(rotulo(QStringLiteral("Rota do transporte escolar"), Edit1, Panel6, "Label81"));
    auto *linhaRota = new QHBoxLayout;
    linhaRota->addWidget(Edit1, 1);
    linhaRota->addWidget(SpeedButton4);
    l6->addLayout(linhaRota);
    // Nothing is marked here at first, so checkedId() stays -1 until the user picks one of the
    // three, which sets this group apart from the others in the window.
    RadioGroup6 =
        opcoes(QStringLiteral("Sem Rota"), "RadioGroup6",
               {QStringLiteral("Rural sem rota definida"), QStringLiteral("Urbana sem rota definida (total alunos)"),
                QStringLiteral("Urbana sem rota definida por turma")},
               -1, Panel6, &caixa);
    l6->addWidget(caixa);
    BitBtn5 = botao(QStringLiteral("Imprimir"), "BitBtn5", Panel6);
    l6->addWidget(BitBtn5);
    paineis->addWidget(Panel6);
    // A hidden widget takes no room in its layout, so the sections use the full width until this
    // panel is shown.
    Panel6->hide();
    paineis->addStretch(1);
    corpo->addLayout(paineis);
    principal->addLayout(corpo, 1);

    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
    // clicked comes from the user's action and not from setChecked, so code that changes the box
    // must call CheckBox1Click itself.
    connect(CheckBox1, &QCheckBox::clicked, this, &TF_Certificado::CheckBox1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_Certificado::BitBtn1Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TF_Certificado::BitBtn4Click);
    connect(BitBtn17, &QPushButton::clicked, this, &TF_Certificado::BitBtn17Click);
    connect(BitBtn10, &QPushButton::clicked, this, &TF_Certificado::BitBtn10Click);
    // The lists get the preview as a function, and each report is moved through it, which passes
    // its ownership to the preview.
    ListasCertificado::liga(*this, [this](std::unique_ptr<Relatorio> r) { mostraPrevia(std::move(r)); });
    PainelMaterialMerenda::liga(this);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { mostraPrevia(PainelMaterialMerenda::BitBtn3Click(*this)); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { mostraPrevia(PainelMaterialMerenda::BitBtn5Click(*this)); });
    connect(BitBtn9, &QPushButton::clicked, this, &TF_Certificado::BitBtn9Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TF_Certificado::BitBtn6Click);
    connect(BitBtn8, &QPushButton::clicked, this, &TF_Certificado::BitBtn8Click);
    connect(CampoTurma, &TCampoBusca::escolhido, this, [this] {
        // the class chosen: its description, its shift of the year and its first 15 subjects
        Edit3->setText(CampoTurma->texto());
        // The code is stored before the two reads below, which use it. The list and both string
        // lists are emptied first, or a second choice would add its subjects to those of the
        // previous class.
        TurmaEscolhida = CampoTurma->codigo();
        CheckListBox2->clear();
        CodigosDisciplinas.clear();
        NomesDisciplinas.clear();
        // The qualified name is needed because the member TurnoTurma hides the function of the
        // same name.
        TurnoTurma = CertificadoConclusao::TurnoTurma(db(), TurmaEscolhida, Contexto().AnoBase);
        for (const DisciplinaTurma &d : DisciplinasDaTurma(db(), TurmaEscolhida)) {
            // Codes, names and list rows are filled in step, so one index means the same subject
            // in all three.
            CodigosDisciplinas << d.codigo;
            NomesDisciplinas << d.nome;
            auto *item = new QListWidgetItem(d.nome, CheckListBox2);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            item->setData(Qt::UserRole, d.codigo);
        }
    });
    // The row of the other mode is still visible at this point; this call hides it and sets
    // BitBtn6.
    CheckBox1Click();
}

TF_Certificado::~TF_Certificado() = default;

void TF_Certificado::aoMostrar()
{
    // A date typed before the window was shown again gives way to today's, and certificates
    // gathered earlier are dropped.
    DateEdit1->setData(QDate::currentDate());
    CheckListBox2->clear();
    TCertificado.clear();
}

void TF_Certificado::CheckBox1Click()
{
    const bool turma = CheckBox1->isChecked();
    // The casts give the braces a single element type, without which the loop would not compile.
    // Caption and field switch together, so no label stays without its box.
    for (QWidget *w : {static_cast<QWidget *>(Label4), static_cast<QWidget *>(CampoTurma)})
        w->setVisible(turma);
    for (QWidget *w : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(CampoAluno)})
        w->setVisible(!turma);
    // The class list with results exists only for a class, so its button is off while a single
    // student is chosen.
    BitBtn6->setEnabled(turma);
}

void TF_Certificado::EscolheTurma(const QString &codigo) { CampoTurma->escolhe(codigo); }

void TF_Certificado::EscolheAluno(const QString &codigo) { CampoAluno->escolhe(codigo); }

QString TF_Certificado::alunoEscolhido() const { return CampoAluno->codigo(); }

QDate TF_Certificado::dataExibicao() const { return DateEdit1->Data(); }

// PercorreAlunos and BitBtn4Click hand this list to ExecucaoLonga, so a new button has to be added
// here to be included in long runs.
QList<QWidget *> TF_Certificado::botoes() const
{
    return {BitBtn1,  BitBtn2,  BitBtn3,  BitBtn4,  BitBtn5,  BitBtn6,  BitBtn7,  BitBtn8, BitBtn9,
            BitBtn10, BitBtn11, BitBtn12, BitBtn13, BitBtn14, BitBtn15, BitBtn16, BitBtn17};
}

// Calls 'porAluno' for each student in list order and returns true only when the whole list was
// handled. False means that the run did not start, that a read failed, or that the callback asked
// to stop. Read errors have already been shown by then, so the caller just returns. With
// 'comResultado' off, the result passed to the callback is empty.
bool TF_Certificado::PercorreAlunos(const QString &mensagem, const QList<QVariantMap> &alunos, bool comResultado,
                                    const PorAluno &porAluno)
{
    // This object lives until the method returns, so each way out, early or not, ends the run
    // through its destructor.
    ExecucaoLonga execucao(objectName(), this, botoes(), mensagem);
    if (!execucao.iniciada())
        return false;
    const Progresso progresso = execucao.progresso();
    const int ano = Contexto().AnoBase;
    // The codes are gathered first so that one read covers the group, instead of one read per
    // student inside the loop.
    QStringList codigos;
    for (const QVariantMap &a : alunos)
        codigos << a.value(QStringLiteral("Codigo")).toString();
    // the grade rows of every student at once, with the class's curriculum
    informa(progresso, mensagem, 0, int(alunos.size()));
    const ParametrosNotas parametros = DadosNotas::parametrosAno(db(), ano);
    // Without a chosen class an empty list is passed, not a list holding an empty code, which
    // would ask for a class without a code.
    const DadosImpressao::NotasAlunos dados = DadosImpressao::leNotas(
        db(), ano, codigos, TurmaEscolhida.isEmpty() ? QStringList() : QStringList{TurmaEscolhida});
    // the status, special-needs flag and council decisions of the students, read at once
    const LeiturasSituacao lidas = comResultado ? LeSituacoes(db(), codigos, ano) : LeiturasSituacao();
    // If both reads failed, the message of the grade rows is the one shown.
    if (!dados.erro.isEmpty() || !lidas.erro.isEmpty()) {
        Mensagens::erro(dados.erro.isEmpty() ? lidas.erro : dados.erro, this);
        return false;
    }
    for (int i = 0; i < alunos.size(); ++i) {
        const QVariantMap &a = alunos[i];
        AlunoDaTurma aluno{a, {}, {}};
        const QString codigo = a.value(QStringLiteral("Codigo")).toString();
        informa(progresso, mensagem + u'\n' + a.value(QStringLiteral("Aluno")).toString(), i, int(alunos.size()));
        // A row that carries its class updates the two members; one that does not leaves them as
        // the caller set them, as BitBtn1Click does from the enrolment of a single student.
        if (a.contains(QStringLiteral("Turma"))) {
            CodigoTurma = a.value(QStringLiteral("Turma")).toString();
            NomeTurma = a.value(QStringLiteral("Turma1")).toString();
        }
        // This is shared by the whole program and is not put back, so after the run it holds the
        // last student reached.
        Contexto().AlunoSelecionado = codigo;
        // The marks come first because the result below is worked out from them.
        aluno.notas = CarregaNotasAluno(dados, codigo, parametros);
        if (comResultado) {
            QString erro;
            // No value means that the calculation failed, which differs from a result with an
            // empty text. The namespace is spelled out because the member ResultadoAluno hides the
            // function.
            const std::optional<QString> r =
                CertificadoConclusao::ResultadoAluno(db(), aluno.notas, codigo, ano, &erro, &lidas);
            if (!r) {
                Mensagens::erro(erro, this);
                return false;
            }
            ResultadoAluno = *r;
            aluno.resultado = *r;
        }
        if (!porAluno(aluno))
            return false;
    }
    // The loop reports the position before each student, so for 30 students it ends at 29; this
    // call completes the count.
    informa(progresso, mensagem, int(alunos.size()), int(alunos.size()));
    return true;
}

// Gathers the students, keeps the approved ones and previews their certificates. A class passes
// over those who were not approved, while a single student who was not approved ends the job with
// a message.
void TF_Certificado::BitBtn1Click()
{
    // Emptied before the checks, so a return on a missing choice or an error leaves no
    // certificates of an earlier run behind.
    TCertificado.clear();
    CarregaParametrosAno(conexao(), true);
    const int ano = Contexto().AnoBase;
    QList<QVariantMap> alunos;
    QString erro;
    const bool daTurma = CheckBox1->isChecked();
    if (daTurma) {
        if (Edit3->text().isEmpty()) {
            Mensagens::informa(TextosDocumentos::SelecioneTurma, this);
            return;
        }
        alunos = alunosDaTurma(db(), TurmaEscolhida, ano, &erro);
        // A failed read can also leave the list empty, so the error is tested before the class is
        // reported as having no students.
        if (!erro.isEmpty()) {
            Mensagens::erro(erro, this);
            return;
        }
        if (alunos.isEmpty()) {
            Mensagens::informa(TextosDocumentos::TurmaSemAluno, this);
            return;
        }
    } else {
        if (Edit2->text().isEmpty()) {
            Mensagens::informa(TextosDocumentos::SelecioneAluno, this);
            return;
        }
        const std::optional<QVariantMap> a = alunoDoCadastro(db(), alunoEscolhido(), &erro);
        if (!erro.isEmpty()) {
            Mensagens::erro(erro, this);
            return;
        }
        // With the read error ruled out above, no value here means that the code is not in the
        // register.
        if (!a) {
            Mensagens::informa(TextosDocumentos::AlunoNaoEncontrado, this);
            return;
        }
        // Cleared so that the class name of an earlier run cannot reach this student's message or
        // certificate.
        NomeTurma.clear();
        // a student without enrolment in the year gets no certificate
        if (const std::optional<Matricula> m =
                BuscaMatriculaAluno(db(), a->value(QStringLiteral("Codigo")).toString(), ano)) {
            NomeTurma = m->turma1;
            CodigoTurma = m->turma;
            alunos << *a;
        }
    }

    // The callback may capture by reference because PercorreAlunos calls it only before returning.
    // The NomeTurma it reads is the member that PercorreAlunos updates just before each call, so
    // each certificate takes the class of its own row.
    const bool terminou = PercorreAlunos(
        QStringLiteral("Aguarde, montando os certificados..."), alunos, true, [&](const AlunoDaTurma &a) {
            const QString nome = a.cadastro.value(QStringLiteral("Aluno")).toString();
            if (!Aprovado(a.resultado)) {
                if (daTurma)
                    return true; // passed over
                Mensagens::informa(QStringLiteral("Aluno ") + nome + QStringLiteral(" do(a) ") + NomeTurma
                                       + QStringLiteral(" não foi aprovado!"),
                                   this);
                return false;
            }
            TCertificado << Certificado{a.cadastro.value(QStringLiteral("Codigo")).toString(), nome,
                                        TextoCertificado(a.cadastro, NomeTurma, ano)};
            return true;
        });
    // The reason for stopping has already been shown where it is known, so a second message here
    // would only repeat it.
    if (!terminou)
        return;
    // The school record serves twice, for the certificate itself and for the line with the date.
    // 'erro' is still empty at this point, since each branch that filled it has returned.
    const QVariantMap escola = ListaImpressa::escola(db(), &erro).linha;
    if (!erro.isEmpty()) {
        Mensagens::erro(erro, this);
        return;
    }
    mostraPrevia(TF_Certificado1(TCertificado, escola, LinhaData(escola, DateEdit1->Data())));
}

// Copies the choices on the screen into one structure before the work starts, so the sheets are
// built from that copy and not from the widgets.
void TF_Certificado::BitBtn4Click()
{
    OpcoesFicha o;
    o.ano = Contexto().AnoBase;
    o.todaTurma = CheckBox1->isChecked();
    o.turma = TurmaEscolhida;
    o.descricaoTurma = Edit3->text();
    o.aluno = alunoEscolhido();
    o.data = dataExibicao();
    // Position 1 of the group is "Vice-diretor(a)"; position 0 gives false, the head.
    o.vice = RadioGroup3->checkedId() == 1;
    o.assinaturaDigital = CheckBox4->isChecked();
    o.continuum = chk1->isChecked();
    o.anos = ComboBox2->currentText();
    FichasIndividuais f;
    {
        // The inner block ends the long run before a message or the preview opens. The result is
        // declared outside it so that it outlives the block.
        ExecucaoLonga execucao(objectName(), this, botoes(), QStringLiteral("Aguarde, montando as fichas..."));
        if (!execucao.iniciada())
            return;
        f = FichaIndividual(db(), o, execucao.progresso());
    }
    if (!f.mensagem.isEmpty()) {
        // These four texts ask the user to change a choice, so they appear as information; any
        // other text counts as an error. The match is by full text, so a reworded message has to
        // come from the same constants.
        const bool aviso =
            f.mensagem == TextosDocumentos::SelecioneTurma || f.mensagem == TextosDocumentos::SelecioneAluno
            || f.mensagem == TextosDocumentos::TurmaSemAluno || f.mensagem == TextosDocumentos::AlunoNaoEncontrado;
        if (aviso)
            Mensagens::informa(f.mensagem, this);
        else
            Mensagens::erro(f.mensagem, this);
        return;
    }
    // students without a grade row of the year get no sheet: say who
    if (!f.semFicha.isEmpty())
        Mensagens::informa(
            QStringLiteral("Sem notas no ano, sem ficha individual: ") + f.semFicha.join(QStringLiteral(", ")), this);
    // Sheets and left-out students can occur together: the names come first, then the preview of
    // the rest. The batch is moved away here, so f.fichas must not be used afterwards.
    if (f.fichas)
        mostraPrevia(LoteRelatorios::previa(std::move(f.fichas), this));
}

// Checks nothing itself: the request goes out as the screen stands, and any text that comes back
// in 'mensagem' is shown and stops the print.
void TF_Certificado::BitBtn17Click()
{
    FrequenciaMensal::Pedido p;
    p.turma = TurmaEscolhida;
    p.nomeTurma = Edit3->text();
    p.turno = TurnoTurma;
    // The list counts from 0, so March at index 2 becomes 3.
    p.mes = ComboBox1->currentIndex() + 1;
    p.ano = Contexto().AnoBase;
    // The ticked subjects go by name, in the order of the list, and none ticked leaves the request
    // with an empty list.
    for (int i = 0; i < CheckListBox2->count(); ++i)
        if (CheckListBox2->item(i)->checkState() == Qt::Checked)
            p.disciplinas << CheckListBox2->item(i)->text();
    QString mensagem;
    std::vector<std::unique_ptr<Relatorio>> folhas = FrequenciaMensal::folhas(db(), p, &mensagem);
    if (!mensagem.isEmpty()) {
        Mensagens::informa(mensagem, this);
        return;
    }
    // one sheet at a time: the next once the preview is closed; Esc there stops the rest
    for (auto &f : folhas) {
        // Declared inside the loop, so each sheet starts with the flag off.
        bool comEsc = false;
        // The sheet is moved into the preview and its entry in the vector becomes empty; sheets
        // not reached after Esc are freed with the vector.
        Relatorio::visualiza(Relatorio::previa(std::move(f), this), &comEsc);
        if (comEsc)
            break;
    }
}
