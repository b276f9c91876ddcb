/*
 * Drives a dialog that turns one student's record and a handful of inputs into a declaration. A
 * student code goes through EscolheAluno, which puts it in the working context, and then
 * CarregaAlunoDeclaracao, which reads it back from there and fills m_aluno. BitBtn1Click refuses
 * to work while m_aluno is empty; otherwise it gathers the inputs with entradas() and either
 * writes a word-processor file or has the text built and hands the page to Declara. m_prazo holds
 * the last accepted delivery term apart from the text of its edit, so the two are compared before
 * printing.
 */
#include "Declaracao.h"

#include "Comando.h"
#include "ComumJanelas.h"
#include "Consulta.h"
#include "Contexto.h"
#include "DeclaracaoImpressa.h"
#include "EditData.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "Pasta.h"
#include "PastaDocumentos.h"
#include "Relatorio.h"
#include "TextosDocumentos.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

// Written into both level edits when a student loads, over anything typed in the editable one.
const QString kEnsinoFundamental = QStringLiteral("Ensino Fundamental");
// the years "Ano referência" takes
constexpr int kAnoMinimo = 2000, kAnoMaximo = 2100;

// A titled box of radio buttons, one under the other; ids are the positions of the items.
QButtonGroup *grupoDeOpcoes(QGroupBox *&caixa, const QString &titulo, const QString &nome, const QStringList &itens,
                            int marcado, QWidget *pai)
{
    // The box comes back through the reference and the group as the return value: callers lay out
    // or hide the first and read checkedId() from the second.
    caixa = new QGroupBox(titulo, pai);
    caixa->setObjectName(nome);
    auto *botoes = new QButtonGroup(caixa);
    // Box and group share one object name, so a lookup by name has to give the type as well.
    botoes->setObjectName(nome);
    auto *coluna = new QVBoxLayout(caixa);
    coluna->setSpacing(2);
    int id = 0;
    for (const QString &item : itens) {
        auto *botao = new QRadioButton(item, caixa);
        // The position is appended to the group's name: the first button of "RadioGroup1" is
        // "RadioGroup10".
        botao->setObjectName(nome + QString::number(id));
        // A marcado outside the list leaves no button checked, and checkedId() then answers -1.
        botao->setChecked(id == marcado);
        botoes->addButton(botao, id++);
        coluna->addWidget(botao);
    }
    return botoes;
}

QLineEdit *caixaTexto(const QString &nome, const QString &texto, QWidget *pai)
{
    auto *e = new QLineEdit(texto, pai);
    e->setObjectName(nome);
    return e;
}

TXDBDateEdit *caixaData(const QString &nome, QWidget *pai)
{
    auto *d = new TXDBDateEdit(pai);
    d->setObjectName(nome);
    return d;
}

} // namespace

TF_Declaracao::TF_Declaracao(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    // released when closed
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("TF_Declaracao"));
    setWindowTitle(QStringLiteral("Declarações"));
    auto *principal = new QVBoxLayout(this);
    auto *grade = new QGridLayout;
    principal->addLayout(grade);
    const auto rotulo = [this, grade](const QString &texto, QWidget *campo, int linha, int coluna) {
        auto *l = new QLabel(texto, this);
        l->setBuddy(campo);
        grade->addWidget(l, linha, coluna);
    };

    _anobase = new QSpinBox(this);
    _anobase->setObjectName(QStringLiteral("_anobase"));
    _anobase->setRange(kAnoMinimo, kAnoMaximo);
    rotulo(QStringLiteral("Ano referência"), _anobase, 0, 0);
    grade->addWidget(_anobase, 0, 1);

    Edit2 = caixaTexto(QStringLiteral("Edit2"), QString(), this);
    Edit2->setReadOnly(true);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Pesquisar aluno"));
    SpeedButton1->setAccessibleName(QStringLiteral("Pesquisar aluno"));
    rotulo(QStringLiteral("Selecione o Aluno"), Edit2, 1, 0);
    auto *linhaAluno = new QHBoxLayout;
    linhaAluno->addWidget(Edit2, 1);
    linhaAluno->addWidget(SpeedButton1);
    grade->addLayout(linhaAluno, 1, 1, 1, 3);

    // The position of a text here is the kind compared with the Declaracao... constants, so
    // inserting or reordering items changes which declaration is made.
    RadioGroup1 = grupoDeOpcoes(
        RadioGroup1Caixa, QStringLiteral("Tipo de declaração"), QStringLiteral("RadioGroup1"),
        {QStringLiteral("Declaração de Escolaridade"), QStringLiteral("Declaração de Aprovação/Reprovação"),
         QStringLiteral("Declaração de Desistência"), QStringLiteral("Declaração p/ Transferência"),
         QStringLiteral("Declaração de Suspensão"), QStringLiteral("Declaração de Suspensão - Sistema ZDQ"),
         QStringLiteral("Declaração word teste")},
        0, this);
    grade->addWidget(RadioGroup1Caixa, 2, 0, 1, 2);

    // the series, the delivery term, the signer and the letterhead
    auto *lado = new QGridLayout;
    Edit1 = caixaTexto(QStringLiteral("Edit1"), QString(), this);
    Edit5 = caixaTexto(QStringLiteral("Edit5"), kEnsinoFundamental, this);
    Edit5->setReadOnly(true);
    // Display only: Tab and clicks pass it by, and entradas() takes the level from Edit6 instead.
    Edit5->setFocusPolicy(Qt::NoFocus);
    Edit5->setAccessibleName(QStringLiteral("Nível da série atual"));
    Edit3 = caixaTexto(QStringLiteral("Edit3"), QString(), this);
    Edit6 = caixaTexto(QStringLiteral("Edit6"), QString(), this);
    Edit6->setAccessibleName(QStringLiteral("Nível da série a cursar"));
    Edit7 = caixaTexto(QStringLiteral("Edit7"), QStringLiteral("60"), this);
    const auto rotuloLado = [this, lado](const QString &texto, QWidget *campo, int linha) {
        auto *l = new QLabel(texto, this);
        l->setBuddy(campo);
        lado->addWidget(l, linha, 0);
    };
    rotuloLado(QStringLiteral("Série atual"), Edit1, 0);
    lado->addWidget(Edit1, 0, 1);
    lado->addWidget(Edit5, 0, 2);
    rotuloLado(QStringLiteral("Série a cursar"), Edit3, 1);
    lado->addWidget(Edit3, 1, 1);
    lado->addWidget(Edit6, 1, 2);
    rotuloLado(QStringLiteral("Prazo entrega histórico  -> "), Edit7, 2);
    lado->addWidget(Edit7, 2, 1);
    RadioGroup2 = grupoDeOpcoes(
        RadioGroup2Caixa, QStringLiteral("Assinatura para a declaração"), QStringLiteral("RadioGroup2"),
        {QStringLiteral("Diretor(a)"), QStringLiteral("Sub-diretor(a)"), QStringLiteral("Secretário(a)")}, 0, this);
    lado->addWidget(RadioGroup2Caixa, 3, 0, 1, 2);
    CheckBox2 = new QCheckBox(QStringLiteral("Assinatura Digital"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    lado->addWidget(CheckBox2, 3, 2);
    RadioGroup3 = grupoDeOpcoes(
        RadioGroup3Caixa, QStringLiteral("Timbre"), QStringLiteral("RadioGroup3"),
        {QStringLiteral("Timbre 6º - 9º ano"), QStringLiteral("Timbre EJA"), QStringLiteral("Sem timbre")}, 0, this);
    lado->addWidget(RadioGroup3Caixa, 4, 0, 1, 2);
    // "Não" is marked at the start, so the continuum stays off until "Sim" (id 0) is chosen.
    RadioGroup4 = grupoDeOpcoes(RadioGroup4Caixa, QStringLiteral("Continuum curricular"), QStringLiteral("RadioGroup4"),
                                {QStringLiteral("Sim"), QStringLiteral("Não")}, 1, this);
    lado->addWidget(RadioGroup4Caixa, 4, 2);
    grade->addLayout(lado, 2, 2, 1, 2);

    // the suspension
    Panel4 = new QGroupBox(QStringLiteral("SUSPENSÃO"), this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto *suspensao = new QGridLayout(Panel4);
    Edit4 = caixaTexto(QStringLiteral("Edit4"), QStringLiteral("1"), Panel4);
    DateEdit1 = caixaData(QStringLiteral("DateEdit1"), Panel4);
    DateEdit2 = caixaData(QStringLiteral("DateEdit2"), Panel4);
    DateEdit3 = caixaData(QStringLiteral("DateEdit3"), Panel4);
    int coluna = 0;
    // The first pair spells out its type and the other braces take theirs from it. A label and its
    // field share a column, so the counter advances after the field is placed.
    for (const auto &[texto, campo] : {std::pair<QString, QWidget *>{QStringLiteral("Dias ->"), Edit4},
                                       {QStringLiteral("Data Início"), DateEdit1},
                                       {QStringLiteral("Data Término"), DateEdit2},
                                       {QStringLiteral("Data Retorno"), DateEdit3}}) {
        auto *l = new QLabel(texto, Panel4);
        l->setBuddy(campo);
        suspensao->addWidget(l, 0, coluna);
        suspensao->addWidget(campo, 1, coluna++);
    }
    grade->addWidget(Panel4, 3, 0, 1, 4);
    // Matches kind 0, marked above. RadioGroup1Click runs on a user's click and not on setChecked,
    // so the starting state has to be set by hand.
    Panel4->hide();

    auto *barra = new QHBoxLayout;
    barra->addStretch();
    BitBtn1 = BotaoBarra(this, barra, QStringLiteral("Visualizar"), QStringLiteral("BitBtn1"));
    BitBtn2 = BotaoBarra(this, barra, QStringLiteral("Cancelar"), QStringLiteral("BitBtn2"));
    principal->addStretch();
    principal->addLayout(barra);

    connect(SpeedButton1, &QToolButton::clicked, this, &TF_Declaracao::SpeedButton1Click);
    connect(RadioGroup1, &QButtonGroup::idClicked, this, &TF_Declaracao::RadioGroup1Click);
    connect(Edit4, &QLineEdit::editingFinished, this, &TF_Declaracao::Edit4Exit);
    // Days and start date share one slot. It writes only DateEdit2 and DateEdit3, which are not
    // connected here, so the recalculation does not call itself.
    connect(DateEdit1, &TXDBDateEdit::DataAlterada, this, &TF_Declaracao::Edit4Exit);
    connect(Edit7, &QLineEdit::editingFinished, this, &TF_Declaracao::Edit7Exit);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_Declaracao::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
}

void TF_Declaracao::aoMostrar()
{
    // With the student dropped, "Visualizar" asks for a choice again.
    m_aluno.reset();
    m_prazo = 60;
    Edit4->setText(QStringLiteral("1"));
    DateEdit1->setData(QDate::currentDate());
    // QLineEdit::setText does not emit editingFinished, so the end and return dates are worked out
    // here, once the days and the start are both in place.
    Edit4Exit();
    // The working year is brought into the range of the box: 1999 becomes 2000.
    _anobase->setValue(std::clamp(Contexto().AnoBase, kAnoMinimo, kAnoMaximo));
}

void TF_Declaracao::SpeedButton1Click()
{
    PedidoConsulta pedido;
    pedido.modo = ModoConsulta::Alunos;
    EscolheAluno(AbreConsulta(pedido));
}

void TF_Declaracao::EscolheAluno(const QString &codigo)
{
    QString erro;
    // An empty code skips the query and falls through to the "not found" notice with no error set.
    const QList<QVariantMap> achados =
        codigo.isEmpty() ? QList<QVariantMap>()
                         : linhas(db(), QStringLiteral("select Codigo, Aluno from taluno where Codigo = :codigo"),
                                  {{QStringLiteral("codigo"), codigo}}, &erro);
    // Tested before the empty list, so that a failed read is not reported as an unknown student.
    // Both early returns leave the student loaded before in place.
    if (!erro.isEmpty()) {
        Mensagens::erro(erro, this);
        return;
    }
    if (achados.isEmpty()) {
        Mensagens::avisa(TextosDocumentos::AlunoNaoEncontradoDeclaracao, this);
        return;
    }
    Edit2->setText(achados.first().value(QStringLiteral("Aluno")).toString());
    // Must be set before the load below, which takes the code from the context and not from a
    // parameter.
    Contexto().AlunoSelecionado = achados.first().value(QStringLiteral("Codigo")).toString();
    CarregaAlunoDeclaracao();
}

void TF_Declaracao::CarregaAlunoDeclaracao()
{
    // Cleared before reading, so an error or a student without enrolment in that year leaves
    // nothing loaded and BitBtn1Click stops, instead of printing the previous student's data.
    NomeTurma.clear();
    m_aluno.reset();
    QString erro;
    // The leading :: reaches the free function; without it the name would find this method.
    std::optional<AlunoDeclaracao> a =
        ::CarregaAlunoDeclaracao(db(), Contexto().AlunoSelecionado, _anobase->value(), &erro);
    if (!erro.isEmpty()) {
        Mensagens::erro(erro, this);
        return;
    }
    if (!a) {
        Mensagens::avisa(TextosDocumentos::AlunoNaoMatriculadoNoAno, this);
        return;
    }
    NomeTurma = a->nomeTurma;
    // the series is the class name without its letter ("6º ANO A" gives "6º ANO ")
    const QString serie = NomeTurma.left(NomeTurma.size() - 1);
    Edit1->setText(serie);
    Edit3->setText(serie);
    Edit5->setText(kEnsinoFundamental);
    Edit6->setText(kEnsinoFundamental);
    m_aluno = std::move(a);
}

void TF_Declaracao::RadioGroup1Click()
{
    // Kinds follow the order of the buttons, so one comparison covers a run of them. The signer
    // box disappears from the ZDQ suspension on, because assinante() fixes that signer itself.
    // Hidden fields keep their values and are still read by entradas().
    const int tipo = RadioGroup1->checkedId();
    Panel4->setVisible(tipo > DeclaracaoTransferencia);
    RadioGroup2Caixa->setVisible(tipo < DeclaracaoSuspensaoZdq);
}

void TF_Declaracao::Edit4Exit()
{
    // Dates typed by hand into the end and return edits last until this runs again, as it
    // overwrites both.
    const QDate inicio = DateEdit1->Data();
    bool ok = false;
    // The largest int is refused because dias + 1 below would overflow. Zero and negative counts
    // are not stopped here and go on to SomaDiasUteis.
    const int dias = Edit4->text().trimmed().toInt(&ok);
    // a text that is no number (or a count past any calendar) leaves the dates as they are
    if (!inicio.isValid() || !ok || dias == std::numeric_limits<int>::max())
        return;
    // The return is counted with one day more than the end: for 3 days the calls get 3 and 4 from
    // the same start.
    DateEdit2->setData(SomaDiasUteis(dias, inicio));
    DateEdit3->setData(SomaDiasUteis(dias + 1, inicio));
}

void TF_Declaracao::Edit7Exit()
{
    bool ok = false;
    // An integer of any sign passes and the edit keeps its text as typed; an empty text fails like
    // a word does.
    const int prazo = Edit7->text().trimmed().toInt(&ok);
    if (ok) {
        m_prazo = prazo;
        return;
    }
    // the term is put back before the message, whose box takes the focus from the edit again
    m_prazo = 60;
    Edit7->setText(QStringLiteral("60"));
    Mensagens::avisa(TextosDocumentos::PrazoInvalido, this);
    Edit7->setFocus();
}

EntradasDeclaracao TF_Declaracao::entradas() const
{
    // A snapshot of the widgets, except for the term, which travels twice: the text as typed and
    // the number last accepted. diretorDisciplina is not filled here, since it comes from the
    // school record that BitBtn1Click reads.
    EntradasDeclaracao e;
    e.tipo = RadioGroup1->checkedId();
    e.continuum = RadioGroup4->checkedId() == 0;
    e.ano = _anobase->value();
    e.serieAtual = Edit1->text();
    e.serieACursar = Edit3->text();
    e.tipoEnsino = Edit6->text();
    e.prazoTexto = Edit7->text();
    e.prazo = m_prazo;
    e.dias = Edit4->text();
    e.inicio = DateEdit1->Data();
    e.termino = DateEdit2->Data();
    e.retorno = DateEdit3->Data();
    e.citacao = CitacaoContinuum();
    return e;
}

void TF_Declaracao::BitBtn1Click()
{
    if (!m_aluno) {
        Mensagens::avisa(TextosDocumentos::SelecioneAluno, this);
        return;
    }
    // a term typed and not yet left is checked as leaving it does
    bool ok = false;
    // With 60 stored, typing "45" differs, so Edit7Exit stores 45 and printing goes on. "abc"
    // reads as 0 with ok false, so Edit7Exit warns, puts 60 back and printing stops. The test of
    // ok catches bad text when the stored term is itself 0.
    if (Edit7->text().trimmed().toInt(&ok) != m_prazo || !ok) {
        Edit7Exit();
        if (!ok)
            return;
    }
    EntradasDeclaracao e = entradas();
    if (e.tipo == DeclaracaoWordTeste) {
        // This kind has no memo, so the text of an earlier declaration is dropped. The student's
        // name is the one field of the record handed over, and the school is not read.
        Memo4.clear();
        QString erro;
        const QString arquivo = DeclaracaoWord(Pasta::noPrograma(QStringLiteral("modelo.odt")),
                                               m_aluno->cadastro.value(QStringLiteral("Aluno")).toString(), &erro);
        if (arquivo.isEmpty()) {
            Mensagens::erro(erro, this);
            return;
        }
        // Reached on success only, so a failed attempt keeps the path of the last file written.
        m_arquivoWord = arquivo;
        PastaDocumentos::anuncia(PastaDocumentos::Tipo::Documento, arquivo, this);
        return;
    }
    QString erro;
    PaginaDeclaracao p;
    // Read again at each print. On an error Memo4 still holds the previous text, because it is
    // replaced further down.
    p.escola = ListaImpressa::escola(db(), &erro);
    if (!erro.isEmpty()) {
        Mensagens::erro(TextosDocumentos::ImpressaoNaoRealizada, this);
        return;
    }
    // Has to come before MontaDeclaracao, which receives the director's name inside e.
    e.diretorDisciplina = ColunaEscola(p.escola, QStringLiteral("diretordisciplina")).toString();
    Memo4 = MontaDeclaracao(*m_aluno, e);
    p.tipo = e.tipo;
    p.memo = Memo4;
    p.hoje = QDate::currentDate();
    p.assinante = RadioGroup2->checkedId();
    p.assinaturaDigital = CheckBox2->isChecked();
    p.timbre = RadioGroup3->checkedId();
    // Memo4 is already filled here, so memo() gives the new text even when the preview fails.
    if (!mostraPrevia(Declara(p)))
        Mensagens::erro(TextosDocumentos::ImpressaoNaoRealizada, this);
}
