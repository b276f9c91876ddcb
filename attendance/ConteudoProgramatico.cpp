/*
 * Lets the user pick a class, subject, teacher and day, then opens that lesson's content record
 * for editing or prints it. Each choice is checked when made, and all are checked again before
 * recording, because the later ones depend on the class. Both buttons read the lesson from the
 * fields and use the one record cursor held by Dm_Base, so an edit must be closed or cancelled
 * before the cursor is used again.
 */
#include "ConteudoProgramatico.h"

#include "ComumJanelas.h"
#include "Contexto.h"
#include "Dm_Base.h"
#include "EditData.h"
#include "Escolhas.h"
#include "ImpressaoConteudo.h"
#include "Mensagens.h"
#include "RegistroProgramatico.h"
#include "RestricaoProfessor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Points to the window built last; it is null before the first one and after that one is
// destroyed.
TF_ConteudoProgramatico *F_ConteudoProgramatico = nullptr;

namespace {

const QString kForaDaGrade = QStringLiteral("Disciplina não cadastrada na grade da turma!");
const QString kSemAtribuicao = QStringLiteral("Professor não está cadastrado nesta turma!");

// Handed to the search fields as a function, so they can read the working year when they need it
// instead of keeping a copy.
int anoBase() { return Contexto().AnoBase; }

// The shared record cursor, open; null after the message when it cannot be opened.
Tabela *registros(QWidget *janela)
{
    Tabela *t = Dm_Base->TConteudoProg;
    if (!t->Active() && !t->Open()) {
        Mensagens::erro(t->UltimoErro(), janela);
        return nullptr;
    }
    return t;
}

} // namespace

TF_ConteudoProgramatico::TF_ConteudoProgramatico(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_ConteudoProgramatico"));
    setWindowTitle(QStringLiteral("Registro de Conteúdo Programático Aplicado"));
    auto *l = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    l->addLayout(g);

    Turma = CampoTurma(conexao, anoBase, this, false);
    // The subject field gets the class through a function that reads the Turma field at the time
    // of the call, and the teacher field below reads class and subject likewise. A change of class
    // is thus seen without wiring the fields to each other.
    Disciplina = CampoDisciplina(
        conexao, anoBase, [this] { return Turma->codigo(); }, this, false);
    Professor = CampoProfessor(
        conexao, anoBase, [this] { return Turma->codigo(); }, [this] { return Disciplina->codigo(); }, this, false);
    LinhaDeBusca(g, 0, QStringLiteral("Selecione a Turma"), Turma, QStringLiteral("EditTurma"));
    LinhaDeBusca(g, 1, QStringLiteral("Selecione a Disciplina"), Disciplina, QStringLiteral("EditDisciplina"));
    LinhaDeBusca(g, 2, QStringLiteral("Selecione o Professor"), Professor, QStringLiteral("EditProfessor"));
    EditData = new TXDBDateEdit(this);
    EditData->setObjectName(QStringLiteral("EditData"));
    EditData->setData(QDate::currentDate());
    auto *rotuloData = new QLabel(QStringLiteral("Data"), this);
    rotuloData->setBuddy(EditData);
    g->addWidget(rotuloData, 3, 0);
    g->addWidget(EditData, 3, 1, Qt::AlignLeft);
    // a refused choice is not kept: neither its name nor its code
    Disciplina->verifica([this](const QString &codigo) {
        if (disciplinaNaGrade(codigo))
            return true;
        Disciplina->limpa();
        return false;
    });
    Professor->verifica([this](const QString &codigo) {
        if (professorDaTurma(codigo))
            return true;
        Professor->limpa();
        return false;
    });

    auto *barra = new QHBoxLayout;
    barra->addStretch(1);
    BtRegistrar = BotaoBarra(this, barra, QStringLiteral("Registrar"), QStringLiteral("BtRegistrar"));
    BtVisualizar = BotaoBarra(this, barra, QStringLiteral("Visualizar"), QStringLiteral("BtVisualizar"));
    BtFechar = BotaoBarra(this, barra, QStringLiteral("Fechar"), QStringLiteral("BtFechar"));
    l->addStretch(1);
    l->addLayout(barra);
    controlesDeAlteracao({BtRegistrar});
    connect(BtRegistrar, &QPushButton::clicked, this, &TF_ConteudoProgramatico::BtRegistrarClick);
    connect(BtVisualizar, &QPushButton::clicked, this, &TF_ConteudoProgramatico::BtVisualizarClick);
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::close);
    F_ConteudoProgramatico = this;
}

TF_ConteudoProgramatico::~TF_ConteudoProgramatico()
{
    // A newer window may have taken over the pointer; destroying an older one must not clear it.
    if (F_ConteudoProgramatico == this)
        F_ConteudoProgramatico = nullptr;
}

// Built from the fields at each call and never stored, so it follows whatever is on screen,
// including choices still empty or not checked again.
DadosConteudo::Aula TF_ConteudoProgramatico::aula() const
{
    return {EditData->Data(), Turma->codigo(), Disciplina->codigo(), Professor->codigo()};
}

// Shows its own message on refusal, so callers only have to clear the field.
bool TF_ConteudoProgramatico::disciplinaNaGrade(const QString &disciplina)
{
    if (DadosConteudo::naGrade(db(), Turma->codigo(), disciplina))
        return true;
    Mensagens::avisa(kForaDaGrade, this);
    return false;
}

bool TF_ConteudoProgramatico::professorDaTurma(const QString &professor)
{
    // a teacher user records only as himself
    const TContextoTrabalho &ctx = Contexto();
    // Comes before the assignment query, so a teacher user who picks a colleague is refused even
    // when that colleague does teach the class. The restriction below is built for the chosen
    // teacher and not for the user, which makes it a test of that teacher's assignment.
    if (ctx.ehProfessor() && professor != ctx.ProfessorVinculado) {
        Mensagens::avisa(RestricaoProfessor::mensagemSemAtribuicao(), this);
        return false;
    }
    // the assignment to the class and the subject: neither can be missing
    if (!Turma->vazio() && !Disciplina->vazio()
        && RestricaoProfessor(professor, ctx.AnoBase).alcanca(db(), Turma->codigo(), Disciplina->codigo()))
        return true;
    Mensagens::avisa(kSemAtribuicao, this);
    return false;
}

// The three choices made and the day given, and still past their checks.
bool TF_ConteudoProgramatico::aulaCompleta()
{
    const struct
    {
        TCampoBusca *campo;
        const char *mensagem;
    } escolhas[] = {
        {Turma, "Informe a turma!"}, {Disciplina, "Informe a disciplina!"}, {Professor, "Informe o professor!"}};
    // Stops at the first empty field in the order class, subject, teacher, so the user gets one
    // message and the focus lands where the answer is due.
    for (const auto &e : escolhas)
        if (e.campo->vazio()) {
            Mensagens::avisa(QString::fromUtf8(e.mensagem), this);
            e.campo->setFocus();
            return false;
        }
    if (!EditData->Data().isValid()) {
        Mensagens::avisa(QStringLiteral("Informe a data!"), this);
        EditData->setFocus();
        return false;
    }
    // the class may have changed since the subject and the teacher were chosen
    if (!disciplinaNaGrade(Disciplina->codigo())) {
        Disciplina->limpa();
        return false;
    }
    // Runs only once the subject has passed, since the assignment is looked up for the class and
    // the subject together.
    if (!professorDaTurma(Professor->codigo())) {
        Professor->limpa();
        return false;
    }
    return true;
}

void TF_ConteudoProgramatico::BtRegistrarClick()
{
    // Permission and completeness come before the cursor is touched, so a refusal leaves no record
    // in edit.
    if (!podeAlterar() || !aulaCompleta())
        return;
    Tabela *t = registros(this);
    if (!t)
        return;
    // the lesson's record, or a new one with its four values
    QString erro;
    if (!DadosConteudo::editaOuAcrescenta(*t, aula(), &erro)) {
        Mensagens::erro(erro, this);
        return;
    }
    // The window works on the same cursor that was just put in edit or insert, and exec returns
    // only after it is closed; the state can be read right afterwards.
    TF_RegistroProgramatico edicao(t, conexao(), this);
    edicao.exec();
    // the window leaves nothing pending (nor a row locked)
    if (t->State() != Dataset::Navegando)
        t->Cancel();
}

// Changes nothing, so it asks for neither the permission nor the complete set of choices; a lesson
// that cannot be located ends in the message. The cursor only confirms that the record exists, and
// a separate query supplies the printed data.
void TF_ConteudoProgramatico::BtVisualizarClick()
{
    Tabela *t = registros(this);
    if (!t)
        return;
    const DadosConteudo::Aula a = aula();
    if (!DadosConteudo::localiza(*t, a)) {
        Mensagens::avisa(QStringLiteral("Registro de conteúdo não encontrado!"), this);
        return;
    }
    ConsultaSql *q = Dm_Base->QryConteudo;
    if (!DadosConteudo::abreRegistro(*q, a)) {
        Mensagens::erro(q->UltimoErro(), this);
        return;
    }
    auto r = RegistroConteudo(ListaImpressa::escola(db()));
    // The data must be loaded before the next line, which gives the report away to the preview and
    // leaves r empty.
    r->dados(*q);
    mostraPrevia(std::move(r));
}
