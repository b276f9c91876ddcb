/*
 * Holds the register of incidents and the printed list of them, both limited by the same condition
 * on the teacher. The register runs on its own query, not on a shared table, and abreCursor
 * reopens it when the order changes. The student, teacher and discipline are picked in search
 * windows; escolhe writes each code with a copy of the name, and validaGravacao renews those
 * copies before a save. The list reads the copied names straight from tocorrencia, builds the
 * report in Lista and previews it from BtVisualizarClick.
 */
#include "Ocorrencia.h"

#include "BarraVisualizar.h"
#include "Comando.h"
#include "Consulta.h"
#include "Contexto.h"
#include "DadosAlunos.h"
#include "Dataset.h"
#include "EditData.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "Relatorio.h"
#include "RestricaoProfessor.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kAluno = QStringLiteral("Aluno");

TF_Cadastro::Configuracao configOcorrencia(Dataset *ds)
{
    TF_Cadastro::Configuracao c;
    c.titulo = QStringLiteral("Registro de ocorrência");
    c.cabecalho = QStringLiteral("Registro de Ocorrência");
    c.dataset = ds;
    c.chave = TF_Cadastro::ChaveNova::Contador;
    c.contador = Contador::UltimoOcorrencia;
    c.comportamento.aoFechar = TF_Cadastro::AoFechar::Cancela;
    return c;
}

// The incidents the user reaches: every one, or a teacher's own.
CondicaoSql ocorrenciasDoUsuario()
{
    return RestricaoProfessor::doUsuario(Contexto().AnoBase).professor(QStringLiteral("Professor"));
}

// The incidents the user reaches, in the order given.
QString sqlOcorrencias(const QString &ordem)
{
    // "where 1 = 1" gives the teacher's condition something to be appended to, and leaves a valid
    // query when there is none. Codigo breaks ties: the order Aluno1 becomes "Aluno1, Codigo",
    // while Codigo is not repeated.
    return QStringLiteral("select * from tocorrencia where 1 = 1") + ocorrenciasDoUsuario().sql
           + QStringLiteral(" order by ") + ordem
           + (ordem == QLatin1String("Codigo") ? QString() : QStringLiteral(", Codigo"));
}

// Gives the query the values of the teacher's condition. Each key loses its first character, as
// ParamByName is called with the bare name. Without a restriction there is nothing to set.
void defineProfessor(ConsultaSql *c)
{
    const Valores valores = ocorrenciasDoUsuario().valores;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        c->ParamByName(it.key().mid(1)).setValue(it.value());
}

// Comes back unopened and without a parent; the constructor of TF_Ocorrencia takes it over. The
// update table is named because the cursor runs on a select statement.
ConsultaSql *cursorOcorrencias()
{
    auto *c = new ConsultaSql(Dm_Base->conexao(), sqlOcorrencias(QStringLiteral("Codigo")));
    c->setObjectName(QStringLiteral("QryOcorrenciaRegistro"));
    c->defineTabelaAtualizacao(QStringLiteral("tocorrencia"));
    defineProfessor(c);
    return c;
}

} // namespace

TF_Ocorrencia::TF_Ocorrencia(QWidget *pai) : TF_Cadastro(configOcorrencia(cursorOcorrencias()), pai)
{
    setObjectName(QStringLiteral("F_Ocorrencia"));
    // The cast holds because the dataset configured for the base is the ConsultaSql made by
    // cursorOcorrencias. Making the window its parent ties its lifetime to the window.
    m_ocorrencias = static_cast<ConsultaSql *>(dataset());
    m_ocorrencias->setParent(this);

    // The name box is read-only and takes no focus, so the name changes through the button, which
    // also sets the code. Typing a name would leave it at odds with the code stored beside it.
    auto linhaEscolha = [this](const QString &rotulo, const QString &campoNome, QLineEdit *&edit, QPushButton *&bt,
                               const QString &nomeBotao) {
        edit = new QLineEdit;
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
        bt = new QPushButton(QStringLiteral("..."));
        bt->setObjectName(nomeBotao);
        bt->setToolTip(QStringLiteral("Pesquisa"));
        adicionaLinha(rotulo, {edit, bt});
        vinculaCampo(campoNome, edit);
    };
    linhaEscolha(QStringLiteral("Aluno"), QStringLiteral("Aluno1"), EditAluno, BtAluno, QStringLiteral("BtAluno"));
    EditData = adicionaCampo(QStringLiteral("Data da Ocorrência"), QStringLiteral("Data"), new TXDBDateEdit);
    EditHora = adicionaCampo(QStringLiteral("Hora"), QStringLiteral("Horario"), CampoTexto(10));
    // Four digits around a fixed colon, with "_" in the places still to be filled.
    EditHora->setInputMask(QStringLiteral("99:99;_"));
    EditAula = adicionaCampo(QStringLiteral("Aula"), QStringLiteral("Aula"), CampoTexto(5));
    linhaEscolha(QStringLiteral("Professor"), QStringLiteral("Professor1"), EditProfessor, BtProfessor, QStringLiteral("BtProfessor"));
    linhaEscolha(QStringLiteral("Disciplina"), QStringLiteral("Disciplina1"), EditDisciplina, BtDisciplina,
                 QStringLiteral("BtDisciplina"));
    EditOcorrencia = adicionaCampo(QStringLiteral("Ocorrência"), QStringLiteral("Ocorrencia"), CampoTexto(200));
    connect(BtAluno, &QPushButton::clicked, this, &TF_Ocorrencia::BtAlunoClick);
    connect(BtProfessor, &QPushButton::clicked, this, &TF_Ocorrencia::BtProfessorClick);
    connect(BtDisciplina, &QPushButton::clicked, this, &TF_Ocorrencia::BtDisciplinaClick);

    exigeCampo(kAluno, QStringLiteral("O Campo Aluno Precisa ser Preenchido"));
    colunasLista({QStringLiteral("Aluno1"), QStringLiteral("Data"), QStringLiteral("Turma1"), QStringLiteral("Horario"),
                  QStringLiteral("Aula"), QStringLiteral("Professor1"), QStringLiteral("Disciplina1"), QStringLiteral("Ocorrencia")},
                 {QStringLiteral("Aluno"), QStringLiteral("Data"), QStringLiteral("Turma"), QStringLiteral("Horário"),
                  QStringLiteral("Aula"), QStringLiteral("Professor"), QStringLiteral("Disciplina"), QStringLiteral("Ocorrência")});
    Edit2 = adicionaPesquisa(QStringLiteral("Digite as Iniciais do Aluno para a  Consulta:"), QStringLiteral("Edit2"));
    connect(this, &TF_Cadastro::pesquisaMudou, this, &TF_Ocorrencia::PesquisaMudou);
    // Must match the order cursorOcorrencias put into the query, since abreCursor compares with it
    // to decide whether to reopen.
    m_ordem = QStringLiteral("Codigo");
}

// Changes the order by closing the query, replacing its text and opening it again, then returns to
// the incident that was current. The same order on an open cursor costs nothing; a closed one is
// opened in either case.
void TF_Ocorrencia::abreCursor(const QString &ordem)
{
    if (ordem == m_ordem && m_ocorrencias->Active())
        return;
    // Left invalid when the cursor is closed or empty, and then no incident is looked for after
    // the reopening.
    const QVariant atual = m_ocorrencias->Active() && !m_ocorrencias->IsEmpty()
                               ? m_ocorrencias->FieldByName(QStringLiteral("Codigo")).Value()
                               : QVariant();
    m_ocorrencias->Close();
    m_ocorrencias->setSQL(sqlOcorrencias(ordem));
    // The values are given again after the text is replaced and before Open, as the new statement
    // carries the teacher's parameters too.
    defineProfessor(m_ocorrencias);
    m_ordem = ordem;
    if (!m_ocorrencias->Open())
        Mensagens::erro(m_ocorrencias->UltimoErro(), this);
    else if (atual.isValid() && !atual.isNull())
        m_ocorrencias->Locate(QStringLiteral("Codigo"), atual);
}

void TF_Ocorrencia::PesquisaMudou()
{
    // While an incident is being edited or added, the search must not move the cursor or reopen it
    // under the user.
    if (estado() != Estado::Navegando)
        return;
    // The scan below relies on the rows being in name order. An empty text still switches the
    // order, but stays on the current incident.
    abreCursor(QStringLiteral("Aluno1"));
    const QString texto = Edit2->text().trimmed();
    if (texto.isEmpty())
        return;
    // the first name from the text on
    bool achou = false;
    // Stops at the first name not less than the text, ignoring case: with ANA, BRUNO and CARLA,
    // "br" stops at BRUNO and "bz" at CARLA. The break leaves the cursor on that row. For "z" no
    // name qualifies and the last row is taken.
    for (m_ocorrencias->First(); !m_ocorrencias->Eof(); m_ocorrencias->Next())
        if (QString::compare(m_ocorrencias->FieldByName(QStringLiteral("Aluno1")).AsString(), texto, Qt::CaseInsensitive) >= 0) {
            achou = true;
            break;
        }
    if (!achou)
        m_ocorrencias->Last();
}

// Writes a chosen code and its name into the incident, the shared end of the three search buttons.
// An empty code, or one whose name is not found, changes nothing.
void TF_Ocorrencia::escolhe(const QString &tabela, const QString &colunaNome, const QString &campo,
                            const QString &campoNome, QLineEdit *edit, const QString &codigo)
{
    if (codigo.isEmpty())
        return;
    const std::optional<QString> nome = DadosAlunos::nomePorCodigo(m_ocorrencias->db(), tabela, colunaNome, codigo);
    if (!nome)
        return;
    // Choosing while browsing starts the edit first. If the form is still browsing afterwards, the
    // edit did not begin and no field may be written. The name was looked up earlier, so an
    // unknown code does not open an edit.
    if (estado() == Estado::Navegando) {
        BtEditarClick();
        if (estado() == Estado::Navegando)
            return;
    }
    m_ocorrencias->FieldByName(campo).setAsString(codigo);
    m_ocorrencias->FieldByName(campoNome).setAsString(*nome);
    edit->setText(*nome);
}

void TF_Ocorrencia::BtAlunoClick()
{
    const QString atual = m_ocorrencias->FieldByName(kAluno).AsString();
    escolhe(QStringLiteral("taluno"), QStringLiteral("Aluno"), kAluno, QStringLiteral("Aluno1"), EditAluno,
            AbreConsulta({.modo = ModoConsulta::Alunos, .atual = atual}));
}

// The search gets the discipline last chosen in BtDisciplinaClick as its filter, along with the
// base year and the teacher now in the incident.
void TF_Ocorrencia::BtProfessorClick()
{
    const QString atual = m_ocorrencias->FieldByName(QStringLiteral("Professor")).AsString();
    escolhe(QStringLiteral("tprofessor"), QStringLiteral("Professor"), QStringLiteral("Professor"), QStringLiteral("Professor1"),
            EditProfessor,
            AbreConsulta({.modo = ModoConsulta::Professores, .ano = Contexto().AnoBase, .turmaFiltro = QString(),
                          .disciplinaFiltro = m_ultimaDisciplina, .atual = atual}));
}

void TF_Ocorrencia::BtDisciplinaClick()
{
    // Forgotten before the search opens, so that a choice that comes to nothing does not leave the
    // old discipline filtering the teachers.
    m_ultimaDisciplina.clear();
    const QString atual = m_ocorrencias->FieldByName(QStringLiteral("Disciplina")).AsString();
    const QString codigo = AbreConsulta({.modo = ModoConsulta::Disciplinas, .atual = atual});
    escolhe(QStringLiteral("tdisciplina"), QStringLiteral("Disciplina"), QStringLiteral("Disciplina"),
            QStringLiteral("Disciplina1"), EditDisciplina, codigo);
    // escolhe can return without writing, so the field is compared before the code is kept as the
    // teacher filter. An empty code leaves the filter empty either way.
    if (m_ocorrencias->FieldByName(QStringLiteral("Disciplina")).AsString() == codigo)
        m_ultimaDisciplina = codigo;
}

// The three names follow the codes the incident holds; a student deleted meanwhile stops the save.
bool TF_Ocorrencia::validaGravacao()
{
    const QSqlDatabase db = m_ocorrencias->db();
    struct Copia
    {
        const char *tabela, *colunaNome, *campo, *campoNome;
    };
    // The student stands first, so a save refused for a missing student has not yet changed any of
    // the three names.
    static const Copia copias[] = {{"taluno", "Aluno", "Aluno", "Aluno1"},
                                   {"tprofessor", "Professor", "Professor", "Professor1"},
                                   {"tdisciplina", "Disciplina", "Disciplina", "Disciplina1"}};
    for (const Copia &c : copias) {
        const QString codigo = m_ocorrencias->FieldByName(QLatin1String(c.campo)).AsString();
        const std::optional<QString> nome =
            DadosAlunos::nomePorCodigo(db, QLatin1String(c.tabela), QLatin1String(c.colunaNome), codigo);
        if (!nome && QLatin1String(c.campo) == kAluno) {
            Mensagens::avisa(DadosAlunos::alunoNaoCadastrado(codigo), this);
            focaControle(BtAluno);
            return false;
        }
        // A teacher or discipline that is not found, or was not given, does not stop the save: its
        // name becomes empty and its code stays as it is.
        m_ocorrencias->FieldByName(QLatin1String(c.campoNome)).setAsString(nome.value_or(QString()));
    }
    return true;
}

// A teacher's view holds the teacher's incidents only: one saved for another teacher, or for
// none, leaves it.
void TF_Ocorrencia::aposGravar(bool)
{
    // Read again only when the saved incident no longer belongs in the view; an incident without a
    // teacher compares as different and so counts too. Other users skip the extra reading.
    if (Contexto().ehProfessor()
        && m_ocorrencias->FieldByName(QStringLiteral("Professor")).AsString() != Contexto().ProfessorVinculado)
        m_ocorrencias->Refresh();
}

// ---- list of incidents -----------------------------------------------------------------------

TF_Listocorrencias::TF_Listocorrencias(QWidget *pai) : TJanela(pai)
{
    setObjectName(QStringLiteral("F_Listocorrencias"));
    setWindowTitle(QStringLiteral("Listagem de Ocorrências"));
    auto *raiz = new QVBoxLayout(this);
    auto *periodo = new QGroupBox(QStringLiteral("Período"), this);
    auto *lp = new QHBoxLayout(periodo);
    EditDe = new TXDBDateEdit(periodo);
    EditDe->setObjectName(QStringLiteral("EditDe"));
    EditAte = new TXDBDateEdit(periodo);
    EditAte->setObjectName(QStringLiteral("EditAte"));
    lp->addWidget(EditDe);
    lp->addWidget(new QLabel(QStringLiteral("a"), periodo));
    lp->addWidget(EditAte);
    raiz->addWidget(periodo);
    auto *ordem = new QGroupBox(QStringLiteral("Selecione a Ordem"), this);
    auto *lo = new QHBoxLayout(ordem);
    RbData = new QRadioButton(QStringLiteral("Data ocorrência"), ordem);
    RbNome = new QRadioButton(QStringLiteral("Nome do aluno"), ordem);
    // The two buttons share one group box, so checking one clears the other; with this default,
    // RbNome alone tells the order.
    RbNome->setChecked(true);
    lo->addWidget(RbData);
    lo->addWidget(RbNome);
    raiz->addWidget(ordem);
    BarraVisualizar(this, raiz, BtVisualizar, BtFechar);
    connect(BtVisualizar, &QPushButton::clicked, this, [this] { mostraPrevia(BtVisualizarClick()); });
}

// Builds the report for the days from de to ate, both included, under the same teacher's condition
// as the register. Null means that the query failed, with the reason in erro when the caller
// passed one. A period without incidents still gives a report, only without rows.
std::unique_ptr<Relatorio> TF_Listocorrencias::Lista(const QSqlDatabase &db, const QDate &de, const QDate &ate,
                                                     bool porNome, QString *erro)
{
    const CondicaoSql professor = ocorrenciasDoUsuario();
    Valores valores{{QStringLiteral("vdat"), de}, {QStringLiteral("vdet"), ate}};
    // Joins the teacher's values to the two dates, because the condition's text is appended to the
    // same statement below.
    valores.insert(professor.valores);
    QString falha;
    const QList<QVariantMap> ocorrencias =
        linhas(db,
               QStringLiteral("Select Aluno, Aluno1, Disciplina1, Data, Horario, Aula, Professor1, Ocorrencia From "
                              "tocorrencia Where (Data >= :vdat) and (Data <= :vdet) ")
                   + professor.sql + (porNome ? QStringLiteral(" ORDER BY Aluno1") : QStringLiteral(" ORDER BY Data")),
               valores, &falha);
    if (!falha.isEmpty()) {
        if (erro)
            *erro = falha;
        return nullptr;
    }
    auto r = ListaImpressa::nova(QStringLiteral("Listagem de Ocorrências"), db);
    Relatorio::Banda &d = r->detalhe();
    // The band holds three lines of boxes 5 high, at 1, 7 and 13: the last one ends at 18, inside
    // the 22. On each line the last field ends at 190, as in 141 + 49, 108 + 82 and 22 + 168, so a
    // wider field must take its room from a neighbour.
    d.altura(22);
    // The captions go through fromUtf8 because some have accents, as "Cód." does; the identifiers
    // are plain ASCII, for which QLatin1String is enough.
    auto rotulo = [&d](const char *id, const char *texto, double x, double y, double l) {
        d.texto(QLatin1String(id), QString::fromUtf8(texto), QRectF(x, y, l, 5)).negrito();
    };
    rotulo("lbCod", "Cód.", 0, 1, 10);
    d.campo(QStringLiteral("Aluno"), QStringLiteral("Aluno"), QRectF(10, 1, 16, 5));
    rotulo("lbAluno", "Aluno", 27, 1, 12);
    d.campo(QStringLiteral("Aluno1"), QStringLiteral("Aluno1"), QRectF(39, 1, 80, 5));
    rotulo("lbDisciplina", "Disciplina", 121, 1, 20);
    d.campo(QStringLiteral("Disciplina1"), QStringLiteral("Disciplina1"), QRectF(141, 1, 49, 5));
    rotulo("lbData", "Data", 0, 7, 10);
    d.campo(QStringLiteral("Data"), QStringLiteral("Data"), QRectF(10, 7, 22, 5));
    rotulo("lbHora", "Hora", 34, 7, 10);
    d.campo(QStringLiteral("Horario"), QStringLiteral("Horario"), QRectF(44, 7, 16, 5));
    rotulo("lbAula", "Aula", 62, 7, 10);
    d.campo(QStringLiteral("Aula"), QStringLiteral("Aula"), QRectF(72, 7, 14, 5));
    rotulo("lbProfessor", "Professor", 88, 7, 20);
    d.campo(QStringLiteral("Professor1"), QStringLiteral("Professor1"), QRectF(108, 7, 82, 5));
    rotulo("lbOcorrencia", "Ocorrência", 0, 13, 22);
    d.campo(QStringLiteral("Ocorrencia"), QStringLiteral("Ocorrencia"), QRectF(22, 13, 168, 5)).estica();
    ListaImpressa::contagem(*r, QStringLiteral("Quantidade de Registros:"));
    // The rows are handed over before the report is returned, so the caller can ask temRegistros
    // whether there is anything to show.
    r->dados(ocorrencias);
    return r;
}

// Tells the two empty outcomes apart: a null report shows the error, a report without rows the
// notice about the period. Both return null, and no preview is made.
QPrintPreviewDialog *TF_Listocorrencias::BtVisualizarClick()
{
    QString erro;
    auto r = Lista(QSqlDatabase::database(Dm_Base->conexao()), EditDe->Data(), EditAte->Data(), RbNome->isChecked(), &erro);
    if (!r) {
        Mensagens::erro(erro, this);
        return nullptr;
    }
    if (!r->temRegistros()) {
        Mensagens::informa(QStringLiteral("Não tem ocorrênias para este período."), this);
        return nullptr;
    }
    // Ownership of the report passes on here, so r must not be used after this line.
    return Relatorio::previa(std::move(r), this);
}
