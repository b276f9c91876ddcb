/*
 * Provides the window that registers teachers and the small window that prints teacher lists. The
 * registration window is assembled in its constructor: fields bound to the main teacher dataset,
 * plus a detail panel with the teacher's class assignments for the working year. Its list and
 * search move a second dataset over the same teachers, and a double click carries the chosen code
 * over to the main one. Deletion takes two steps that share m_atribuicoesDe: podeExcluir asks and
 * records, then excluiRegistro deletes accordingly. The list window turns two groups of radio
 * buttons into one filtered query, and each report is built at the moment its button is clicked.
 */
#include "Professor.h"

#include "ComboPesquisa.h"
#include "Contexto.h"
#include "EditCodigo.h"
#include "EditData.h"
#include "EnviaEmail.h"
#include "LinhaFoto.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "ModeloDataset.h"
#include "PainelDetalhe.h"
#include "Turma.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Dm_Base is used here without a test, so the data module must exist before the window is
// constructed. Two datasets are handed over: TProfessor holds the record being edited, while
// TProfessor1 is the one PesquisaMudou and Grade1DblClick work on, so that searching does not move
// the edited record.
TF_Cadastro::Configuracao configProfessor()
{
    TF_Cadastro::Configuracao c;
    c.titulo = QStringLiteral("Cadastro de professores");
    c.cabecalho = QStringLiteral("Cadastro de Professores");
    c.dataset = Dm_Base->TProfessor;
    c.consulta = Dm_Base->TProfessor1;
    c.listaNaConsulta = true;
    c.chave = TF_Cadastro::ChaveNova::Contador;
    c.contador = Contador::UltimoProfessor;
    c.comportamento.aoFechar = TF_Cadastro::AoFechar::Grava;
    c.comportamento.editarMostraCadastro = false;
    c.comportamento.exclusaoExigeRegistro = true;
    c.comportamento.enterNaListaAbre = true;
    return c;
}

// "Professor:" with the teacher's name, on top of a tab.
QLabel *nomeNaAba(const TF_Cadastro::Aba &aba)
{
    auto *linha = new QWidget(aba.pagina);
    auto *h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(QStringLiteral("Professor:"), linha));
    auto *nome = new QLabel(linha);
    h->addWidget(nome, 1);
    // Inserting at position 0 keeps the name above whatever the tab's layout already holds, such
    // as the group that adicionaAba returns for the address tab.
    aba.layout->insertWidget(0, linha);
    return nome;
}

} // namespace

// The order inside matters in three places: the tabs come first because later steps use their
// layouts, both name labels are made before the dataset signals are connected to mostraNome, and
// the buttons of the assignment panel are fetched only after botoes() has set them up. The address
// fields name Grupo2 explicitly; the personal ones leave the container out.
TF_Professor::TF_Professor(QWidget *pai) : TF_Cadastro(configProfessor(), pai)
{
    setObjectName(QStringLiteral("F_Professor"));
    const Aba pessoal = adicionaAba(QStringLiteral("Pessoal"), QStringLiteral("Pessoal"));
    const Aba endereco = adicionaAba(QStringLiteral("Endereço"), QStringLiteral("Endereco"), QStringLiteral("Grupo2"));
    const Aba turmas = adicionaAba(QStringLiteral("Turmas"), QStringLiteral("Turmas"));
    Grupo2 = endereco.grupo;

    // Pessoal
    Edit1 = adicionaCampo(QStringLiteral("Nome do Professor"), QStringLiteral("Professor"), CampoTexto(50, Caixa::Maiuscula));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    EditDataNasc = adicionaCampo(QStringLiteral("Data de Nascimento"), QStringLiteral("DataNasc"), new TXDBDateEdit);
    EditApelido = adicionaCampo(QStringLiteral("Apelido"), QStringLiteral("Apelido"), CampoTexto(20));
    EditCPF = adicionaCampo(QStringLiteral("CPF:"), QStringLiteral("CPF"), CampoTexto(15));
    EditRG = adicionaCampo(QStringLiteral("RG:"), QStringLiteral("RG"), CampoTexto(25));
    EditExpedidor = adicionaCampo(QStringLiteral("Org. Exped."), QStringLiteral("Expedidor"), CampoTexto(10));
    RadioSexo = adicionaCampo(QString(), QStringLiteral("Sexo"),
                              new TGrupoOpcoes(QStringLiteral("Sexo"), {{QStringLiteral("Masculino"), QStringLiteral("M")},
                                                                        {QStringLiteral("Feminino"), QStringLiteral("F")}}));
    // The second text of each pair is the code stored in the column. The same letter means
    // different things in different columns: "E" is Ex-Professor here but Efetivo in Tipo. A
    // changed code must also be changed in the defaults below and in the tables of
    // TF_RelProfessores::Professores.
    RadioSituacao = adicionaCampo(QString(), QStringLiteral("Situacao"),
                                  new TGrupoOpcoes(QStringLiteral("Situação"), {{QStringLiteral("Ativo"), QStringLiteral("A")},
                                                                                {QStringLiteral("Candidato"), QStringLiteral("C")},
                                                                                {QStringLiteral("Ex-Professor"), QStringLiteral("E")}}));
    RadioTipo = adicionaCampo(QString(), QStringLiteral("Tipo"),
                              new TGrupoOpcoes(QStringLiteral("Tipo"), {{QStringLiteral("Efetivo"), QStringLiteral("E")},
                                                                        {QStringLiteral("Contratado"), QStringLiteral("C")}}));
    EditAdmissao = adicionaCampo(QStringLiteral("Data admissão"), QStringLiteral("DataAdmissao"), new TXDBDateEdit);
    EditNivel = adicionaCampo(QStringLiteral("Nível de gradução"), QStringLiteral("NivGraduacao"), CampoTexto(20));
    EditCarga = adicionaCampo(QStringLiteral("Carga horária (semanal)"), QStringLiteral("CargaHoraria"), new QSpinBox);
    // A QSpinBox stops at 99 by default and clamps larger values, so a weekly load of 120 could
    // not be shown without this wider range.
    EditCarga->setRange(0, 999);
    // the days off on one row
    static const char *const dias[] = {"Segunda-feira", "Terça-feira", "Quarta-feira", "Quinta-feira", "Sexta-feira"};
    // Runs parallel to dias: index 1 is the caption "Terça-feira" and the column terca. Reordering
    // one list alone would store a day off under the wrong weekday.
    static const char *const colunas[] = {"segunda", "terca", "quarta", "quinta", "sexta"};
    // The captions go through fromUtf8 because "Terça-feira" has an accented letter; the column
    // names are plain ASCII, so QLatin1String is enough for them.
    for (int i = 0; i < 5; ++i)
        Folga[i] = new TCaixaSN(QString::fromUtf8(dias[i]));
    // The five boxes share one row but each has its own column, so they are placed together here
    // and bound one by one in the next loop.
    adicionaLinha(QStringLiteral("Dia(s) de folga"), {Folga[0], Folga[1], Folga[2], Folga[3], Folga[4]});
    for (int i = 0; i < 5; ++i)
        vinculaCampo(QLatin1String(colunas[i]), Folga[i]);
    MemoObs = adicionaCampo(QStringLiteral("Observações"), QStringLiteral("Observacoes"), new QPlainTextEdit);
    MemoObs->setMaximumHeight(60);
    // the photo buttons work in every state (they save a pending record first)
    LinhaFoto = new TLinhaFoto(this, QStringLiteral("Codigo"), QStringLiteral("P"));
    // These members only refer to widgets that belong to the photo row; they give direct access to
    // them from the window.
    ImageFoto = LinhaFoto->ImageFoto;
    BtFoto = LinhaFoto->BtFoto;
    BtLimpaFoto = LinhaFoto->BtLimpaFoto;
    pessoal.layout->addWidget(LinhaFoto);

    // Endereço
    LbNomeEndereco = nomeNaAba(endereco);
    EditEndereco = adicionaCampo(QStringLiteral("Endereço"), QStringLiteral("Endereco"), CampoTexto(40), Grupo2);
    EditBairro = adicionaCampo(QStringLiteral("Bairro"), QStringLiteral("Bairro"), CampoTexto(20), Grupo2);
    EditCidade = adicionaCampo(QStringLiteral("Cidade"), QStringLiteral("Cidade"), CampoTexto(20), Grupo2);
    EditEstado = adicionaCampo(QStringLiteral("Estado"), QStringLiteral("Estado"), CampoTexto(3), Grupo2);
    EditCEP = adicionaCampo(QStringLiteral("CEP"), QStringLiteral("CEP"), CampoTexto(20), Grupo2);
    EditTelefone = adicionaCampo(QStringLiteral("Telefone"), QStringLiteral("Telefone"), CampoTexto(20), Grupo2);
    EditEmail = adicionaCampo(QStringLiteral("E-mail"), QStringLiteral("Email"), CampoTexto(160, Caixa::Minuscula), Grupo2);
    endereco.layout->addStretch(1);

    // The defaults are the stored codes, not the captions: a new teacher starts as Masculino,
    // Ativo and Efetivo. Each must match one of the codes given to the option group of that
    // column.
    valorPadrao(QStringLiteral("Sexo"), QStringLiteral("M"));
    valorPadrao(QStringLiteral("Situacao"), QStringLiteral("A"));
    valorPadrao(QStringLiteral("Tipo"), QStringLiteral("E"));
    exigeCampo(QStringLiteral("Professor"), QStringLiteral("O Campo Nome do Professor Precisa ser Preenchido"));
    // The two lists are matched by position, 16 columns and 16 titles, so a column added to one
    // needs its title at the same place in the other.
    colunasLista({QStringLiteral("Codigo"), QStringLiteral("Professor"), QStringLiteral("Apelido"), QStringLiteral("DataNasc"),
                  QStringLiteral("CPF"), QStringLiteral("RG"), QStringLiteral("Expedidor"), QStringLiteral("Situacao"),
                  QStringLiteral("Endereco"), QStringLiteral("Bairro"), QStringLiteral("Cidade"), QStringLiteral("Estado"),
                  QStringLiteral("CEP"), QStringLiteral("Telefone"), QStringLiteral("Sexo"), QStringLiteral("Observacoes")},
                 {QStringLiteral("Código"), QStringLiteral("Professor"), QStringLiteral("Apelido"), QStringLiteral("DataNasc"),
                  QStringLiteral("CPF"), QStringLiteral("RG"), QStringLiteral("Expedidor"), QStringLiteral("Situacao"),
                  QStringLiteral("Endereco"), QStringLiteral("Bairro"), QStringLiteral("Cidade"), QStringLiteral("Estado"),
                  QStringLiteral("CEP"), QStringLiteral("Telefone"), QStringLiteral("Sexo"), QStringLiteral("Observacoes")});

    // Turmas: the assignments of the working year
    LbNomeTurmas = nomeNaAba(turmas);
    // The query filters on teacher and year, the same two columns that novaLinha fills in a new
    // row. The window is its parent and deletes it.
    Atribuicoes = new ConsultaSql(Dm_Base->conexao(),
                                  QStringLiteral("select * from tprofessorturmas where CodProfessor = :professor and ano = :ano"),
                                  this);
    Atribuicoes->setObjectName(QStringLiteral("TProfessorTurmas"));
    Atribuicoes->defineTabelaAtualizacao(QStringLiteral("tprofessorturmas"));
    // The table holds only codes. These two lookups add the readable names DescreveTurma and
    // DescreveDisciplina, which the grid columns further down refer to by exactly these names.
    Atribuicoes->adicionaLookup(QStringLiteral("DescreveTurma"), QStringLiteral("CodTurma"), QStringLiteral("tturma"),
                                QStringLiteral("Codigo"), QStringLiteral("Descricao"));
    Atribuicoes->adicionaLookup(QStringLiteral("DescreveDisciplina"), QStringLiteral("CodDisciplina"),
                                QStringLiteral("tdisciplina"), QStringLiteral("Codigo"), QStringLiteral("Disciplina"));
    // Both parameters get a first value here; leLinhas sets them again each time the rows are
    // read.
    Atribuicoes->ParamByName(QStringLiteral("professor")).setAsString(QString());
    Atribuicoes->ParamByName(QStringLiteral("ano")).setAsInteger(Contexto().AnoBase);
    BoxTurmas = new TPainelDetalhe(this, Atribuicoes, QStringLiteral("PROFESSOR x TURMAS"));
    BoxTurmas->setObjectName(QStringLiteral("BoxTurmas"));
    BoxTurmas->colunas({QStringLiteral("ano"), QStringLiteral("DescreveTurma"), QStringLiteral("DescreveDisciplina"),
                        QStringLiteral("CargaHoraria")},
                       {QStringLiteral("Ano"), QStringLiteral("Turma"), QStringLiteral("Disciplina"), QStringLiteral("CH")});
    GradeTurmas = BoxTurmas->grade();
    GradeTurmas->setObjectName(QStringLiteral("GradeTurmas"));
    LookTurma = BoxTurmas->adicionaCampo(QStringLiteral("Turma"), QStringLiteral("CodTurma"), new TXDBLookUp);
    LookTurma->setObjectName(QStringLiteral("LookTurma"));
    // The model is still without a query at this point. aoMostrar fills it, and that query must
    // return columns named codigo and descricao, since the lookup uses them as key and displayed
    // text.
    m_turmasAno = new QSqlQueryModel(this);
    LookTurma->setListSource(m_turmasAno);
    LookTurma->setKeyField(QStringLiteral("codigo"));
    LookTurma->setListField(QStringLiteral("descricao"));
    LookDisciplina = BoxTurmas->adicionaCampo(QStringLiteral("Disciplina"), QStringLiteral("CodDisciplina"), new TXDBLookUp);
    LookDisciplina->setObjectName(QStringLiteral("LookDisciplina"));
    // TDisciplina belongs to the data module and may already be open for another user of it, so it
    // is opened only when needed.
    if (!Dm_Base->TDisciplina->Active())
        Dm_Base->TDisciplina->Open();
    // The model's parent is the lookup itself, so it is deleted together with the field that shows
    // it.
    LookDisciplina->setListSource(
        new ModeloDataset(Dm_Base->TDisciplina, {QStringLiteral("Codigo"), QStringLiteral("Disciplina")}, LookDisciplina));
    LookDisciplina->setKeyField(QStringLiteral("Codigo"));
    LookDisciplina->setListField(QStringLiteral("Disciplina"));
    EditCargaTurma = BoxTurmas->adicionaCampo(QStringLiteral("Carga horária (semanal/turma)"), QStringLiteral("CargaHoraria"),
                                              new QSpinBox);
    EditCargaTurma->setObjectName(QStringLiteral("EditCargaTurma"));
    EditCargaTurma->setRange(0, 99);
    EditAnoTurma = BoxTurmas->adicionaCampo(QStringLiteral("Ano"), QStringLiteral("ano"), new QLineEdit);
    EditAnoTurma->setObjectName(QStringLiteral("EditAnoTurma"));
    // The year is not typed by the user: novaLinha puts it in a new row and antesDeGravar fills it
    // when it is missing.
    EditAnoTurma->setReadOnly(true);
    BoxTurmas->botoes({{TPainelDetalhe::Edita, QStringLiteral("Editar"), QStringLiteral("BtEditarT")},
                       {TPainelDetalhe::Novo, QStringLiteral("Novo"), QStringLiteral("BtNovoT")},
                       {TPainelDetalhe::Grava, QStringLiteral("Gravar"), QStringLiteral("BtGravarT")},
                       {TPainelDetalhe::Exclui, QStringLiteral("Excluir"), QStringLiteral("BtExcluirT")}});
    // botao() returns a more general type, and qobject_cast gives null when the object is not a
    // QPushButton.
    BtEditarT = qobject_cast<QPushButton *>(BoxTurmas->botao(TPainelDetalhe::Edita));
    BtNovoT = qobject_cast<QPushButton *>(BoxTurmas->botao(TPainelDetalhe::Novo));
    BtGravarT = qobject_cast<QPushButton *>(BoxTurmas->botao(TPainelDetalhe::Grava));
    BtExcluirT = qobject_cast<QPushButton *>(BoxTurmas->botao(TPainelDetalhe::Exclui));
    // Reads the assignments of the current teacher. For teacher 12 in working year 2024 it selects
    // the rows with CodProfessor 12 and ano 2024. While a new teacher is being entered, or when
    // there is none, an empty code is passed instead of one read from the record. The year is
    // taken from Contexto() at every reading, so a changed working year counts from the next one
    // on.
    BoxTurmas->leLinhas = [this](Dataset &d) {
        // The cast is valid because the panel was constructed on Atribuicoes, which is a
        // ConsultaSql.
        auto &q = static_cast<ConsultaSql &>(d);
        const QString codigo = dataset()->State() == Dataset::Inserindo || dataset()->IsEmpty()
                                   ? QString()
                                   : dataset()->FieldByName(QStringLiteral("Codigo")).AsString();
        // The query is closed before its parameters change and then opened again, so the rows
        // shown come from the new teacher and year.
        q.Close();
        q.ParamByName(QStringLiteral("professor")).setAsString(codigo);
        q.ParamByName(QStringLiteral("ano")).setAsInteger(Contexto().AnoBase);
        q.Open();
    };
    // Ties a new assignment to the teacher on screen and to the working year. Without these two
    // values the row would not match the panel's own query and would be missing after the next
    // reading.
    BoxTurmas->novaLinha = [this](Dataset &d) {
        d.FieldByName(QStringLiteral("ano")).setAsInteger(Contexto().AnoBase);
        d.FieldByName(QStringLiteral("CodProfessor")).setValue(dataset()->FieldByName(QStringLiteral("Codigo")).Value());
    };
    // an assignment is always of a year: the working year when none was given
    BoxTurmas->antesDeGravar = [](Dataset &d) {
        Campo ano = d.FieldByName(QStringLiteral("ano"));
        // Null and 0 both count as no year; a row that already carries one, such as 2023, keeps
        // it.
        if (ano.IsNull() || ano.AsInteger() == 0)
            ano.setAsInteger(Contexto().AnoBase);
    };
    turmas.layout->addWidget(BoxTurmas, 1);

    BtExportaEmail = adicionaBotao(QStringLiteral("Exporta E-mail"), QStringLiteral("BtExportaEmail"),
                                   QStringLiteral("Adiciona e-mail na lista de emails a serem enviados."));
    connect(BtExportaEmail, &QPushButton::clicked, this, &TF_Professor::BtExportaEmailClick);

    EditPesquisa = adicionaPesquisa(QStringLiteral("Digite o nome do professor para consulta"), QStringLiteral("EditPesquisa"));
    connect(this, &TF_Cadastro::pesquisaMudou, this, [this] { PesquisaMudou(EditPesquisa->text()); });

    // The loop deduces one type for its whole list, so only signals of identical signature can
    // stand in it. campoMudou has its own connect; mostraNome takes no arguments and can therefore
    // serve signals with or without them.
    for (auto sinal : {&Dataset::registroMudou, &Dataset::dadosMudaram, &Dataset::estadoMudou})
        connect(dataset(), sinal, this, &TF_Professor::mostraNome);
    connect(dataset(), &Dataset::campoMudou, this, &TF_Professor::mostraNome);
    resize(900, 640);
}

// Loads the class list for the lookup the first time the window is shown. Once the model has an
// active query, later showings skip the whole block; if the query failed, the model stays inactive
// and the next showing tries again. The names on the tabs are then kept current by the dataset
// signals.
void TF_Professor::aoMostrar()
{
    if (!m_turmasAno->query().isActive()) {
        // the classes open in the working year
        QSqlQuery q(dataset()->db());
        // The join with tturmaano offers only classes that have a row for the working year; a
        // class registered in tturma alone does not appear.
        q.prepare(QStringLiteral("select tturma.codigo,tturma.descricao,tturma.grau,tturma.serie,tturmaano.turno from "
                                 "tturma,tturmaano where tturma.codigo=tturmaano.turma and tturmaano.ano = :ano")
                  + QStringLiteral(" order by descricao "));
        q.bindValue(QStringLiteral(":ano"), Contexto().AnoBase);
        if (q.exec())
            m_turmasAno->setQuery(std::move(q));
        mostraNome();
    }
}

// Copies the teacher's name to the labels of the address and class tabs. It is blank only when the
// dataset is both empty and merely browsing, so the name of the very first teacher can already
// show while it is being entered.
void TF_Professor::mostraNome()
{
    const QString nome = dataset()->IsEmpty() && dataset()->State() == Dataset::Navegando
                             ? QString()
                             : dataset()->FieldByName(QStringLiteral("Professor")).AsString();
    LbNomeEndereco->setText(nome);
    LbNomeTurmas->setText(nome);
}

// Refuses a new teacher whose name is already in the table, shows the message and puts the cursor
// back on the name. Only insertions are checked: an edited record is already stored and would be
// counted as its own duplicate.
bool TF_Professor::validaGravacao()
{
    if (estado() != Estado::Inserindo)
        return true;
    QSqlQuery q(dataset()->db());
    q.prepare(QStringLiteral("select count(*) from tprofessor where Professor = :nome"));
    q.bindValue(QStringLiteral(":nome"), dataset()->FieldByName(QStringLiteral("Professor")).AsString());
    if (q.exec() && q.next() && q.value(0).toInt() > 0) {
        Mensagens::avisa(QStringLiteral("Já existe um Professor cadastrado com esse Nome"), this);
        Edit1->setFocus();
        return false;
    }
    return true;
}

void TF_Professor::BtExportaEmailClick()
{
    // Without a record there is no e-mail field to read, so the click does nothing.
    if (dataset()->IsEmpty())
        return;
    ExportaEmail(dataset()->FieldByName(QStringLiteral("Email")).AsString(), this);
}

// Decides whether the deletion may go on and prepares excluiRegistro. If the teacher has
// assignments in the working year the user must confirm, and the code is kept in m_atribuicoesDe.
// For example, teacher 12 with three assignments leaves 12 there; a teacher with none leaves an
// invalid QVariant. The code is read before a pending edit is cancelled.
bool TF_Professor::podeExcluir()
{
    const QVariant codigo = dataset()->FieldByName(QStringLiteral("Codigo")).Value();
    QSqlQuery q(dataset()->db());
    q.prepare(QStringLiteral("select count(*) from tprofessorturmas where CodProfessor = :professor and ano = :ano"));
    q.bindValue(QStringLiteral(":professor"), codigo);
    q.bindValue(QStringLiteral(":ano"), Contexto().AnoBase);
    const bool alocado = q.exec() && q.next() && q.value(0).toInt() > 0;
    if (alocado && !Mensagens::pergunta(QStringLiteral("Professor está alocado em turma. Deseja excluir?"), this))
        return false;
    m_atribuicoesDe = alocado ? codigo : QVariant();
    // An unfinished edit is dropped first, so the deletion starts from a record that is not being
    // changed.
    if (estado() != Estado::Navegando)
        BtCancelarClick();
    return true;
}

// Relies on podeExcluir having run just before. A valid code in m_atribuicoesDe means the
// assignments of the working year go with the teacher; otherwise the ordinary deletion of the base
// class is enough. Assignments of other years are not part of the statement.
bool TF_Professor::excluiRegistro(QString *erro)
{
    // Taking the code also clears it, so one confirmation serves one deletion and cannot carry
    // over to the next teacher.
    const QVariant codigo = std::exchange(m_atribuicoesDe, QVariant());
    if (!codigo.isValid())
        return TF_Cadastro::excluiRegistro(erro);
    // the assignments of the year and the teacher go together, or neither does
    return excluiComDependentes(
        {{QStringLiteral("delete from tprofessorturmas where CodProfessor = :professor and ano = :ano"),
          {{QStringLiteral(":professor"), codigo}, {QStringLiteral(":ano"), Contexto().AnoBase}}}},
        erro);
}

// Moves the list to the first name equal to or after the typed text. With ANA, BRUNO and CARLA,
// typing BR goes to BRUNO and BZ to CARLA; D has nothing after it, so the list goes to its last
// row.
void TF_Professor::PesquisaMudou(const QString &texto)
{
    Tabela *c = Dm_Base->TProfessor1;
    // Moving the list is allowed only while its dataset is browsing, so a record in another state
    // is left where it is.
    if (c->State() != Dataset::Navegando)
        return;
    // The row found makes sense only among alphabetical neighbours, so the list is put in name
    // order. Testing first avoids setting the order again at every keystroke.
    if (c->ordem() != QLatin1String("Professor"))
        c->defineOrdem(QStringLiteral("Professor"));
    QSqlQuery q(c->db());
    // The database does the comparison and the sorting, so both follow the same rules. Codigo as
    // second key makes the result definite when two teachers share a name.
    q.prepare(QStringLiteral("select Codigo from tprofessor where Professor >= :texto order by Professor, Codigo limit 1"));
    q.bindValue(QStringLiteral(":texto"), texto);
    if (q.exec() && q.next())
        c->Locate(QStringLiteral("Codigo"), q.value(0));
    else
        c->Last();
}

// Opens the teacher chosen in the list for viewing. The list and the record are separate datasets
// with separate positions, so the code is what links them. A pending edit is cancelled before the
// main dataset moves, then the first tab of the record page is shown.
void TF_Professor::Grade1DblClick()
{
    Tabela *c = Dm_Base->TProfessor1;
    if (c->IsEmpty())
        return;
    if (estado() != Estado::Navegando)
        BtCancelarClick();
    dataset()->Locate(QStringLiteral("Codigo"), c->FieldByName(QStringLiteral("Codigo")).Value());
    PageControl1->setCurrentWidget(Cadastro);
    PageControl2->setCurrentIndex(0);
    DBZeros1->setFocus();
}

// ---- teacher lists ----------------------------------------------------------------------------

TF_RelProfessores::TF_RelProfessores(const QString &conexao, QWidget *pai) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_RelProfessores"));
    setWindowTitle(QStringLiteral("Relatórios de Professores"));
    auto *l = new QVBoxLayout(this);
    // Builds one group box and hands it back through the references. The position of a button in
    // opcoes is what Professores later uses as an index, so the order of the texts is part of the
    // query's logic. The buttons have the box as parent because Qt makes radio buttons exclusive
    // per parent; with a common parent, choosing a type would clear the situation.
    auto grupo = [&](QGroupBox *&g, QList<QRadioButton *> &opcoes, const QString &titulo, const QStringList &textos) {
        g = new QGroupBox(titulo, this);
        auto *lg = new QVBoxLayout(g);
        for (const QString &t : textos) {
            auto *r = new QRadioButton(t, g);
            lg->addWidget(r);
            opcoes << r;
        }
        // One button starts checked, so there is a choice from the beginning. The list of texts
        // must not be empty, since first() needs an element.
        opcoes.first()->setChecked(true);
        l->addWidget(g);
    };
    grupo(RadioTipo, OpcoesTipo, QStringLiteral("Tipo"),
          {QStringLiteral("Professores Efetivos e Contratados"), QStringLiteral("Professores Efetivos"),
           QStringLiteral("Professores Contratados")});
    grupo(RadioSituacao, OpcoesSituacao, QStringLiteral("Situação"),
          {QStringLiteral("Todas as situações"), QStringLiteral("Professores Ativos"), QStringLiteral("Professores (Candidato)"),
           QStringLiteral("Ex-professores")});
    auto *lb = new QHBoxLayout;
    auto botao = [&](QPushButton *&b, const QString &texto) {
        b = new QPushButton(texto, this);
        // In a dialog a push button is an automatic default, and Enter could then start a report;
        // this turns that off.
        b->setAutoDefault(false);
        lb->addWidget(b);
    };
    botao(BtRelacao, QStringLiteral("Relação de Professores"));
    botao(BtTurmas, QStringLiteral("Turmas e Professores"));
    botao(BtListaDN, QStringLiteral("Lista Professores D.N."));
    botao(BtFecha, QStringLiteral("Fecha"));
    l->addLayout(lb);
    connect(BtRelacao, &QPushButton::clicked, this, [this] { mostraPrevia(ListProf()); });
    connect(BtTurmas, &QPushButton::clicked, this, [this] { mostraPrevia(R6()); });
    connect(BtListaDN, &QPushButton::clicked, this, [this] { mostraPrevia(ListaDN()); });
    connect(BtFecha, &QPushButton::clicked, this, &QDialog::close);
}

namespace {
// Gives the position of the checked button. With none checked it returns 0, which in both groups
// is the choice that filters nothing.
int escolhida(const QList<QRadioButton *> &opcoes)
{
    for (int i = 0; i < opcoes.size(); ++i)
        if (opcoes[i]->isChecked())
            return i;
    return 0;
}
} // namespace

QString TF_RelProfessores::textoTipo() const { return OpcoesTipo[escolhida(OpcoesTipo)]->text(); }
QString TF_RelProfessores::textoSituacao() const { return OpcoesSituacao[escolhida(OpcoesSituacao)]->text(); }

// Runs the teacher query for the current choices and returns it already open; the caller owns it.
// Choosing "Professores Contratados" (index 2) and "Ex-professores" (index 3) gives "C" and "E",
// and the text becomes "where 1 = 1 and Tipo = :tipo and Situacao = :situacao order by Professor".
std::unique_ptr<ConsultaSql> TF_RelProfessores::Professores() const
{
    // Both tables follow the order of the radio buttons made in the constructor, and the empty
    // first entry means no condition. A new option needs its code at the same position here.
    static const char *const tipos[] = {"", "E", "C"};
    static const char *const situacoes[] = {"", "A", "C", "E"};
    const QString tipo = QLatin1String(tipos[escolhida(OpcoesTipo)]);
    const QString situacao = QLatin1String(situacoes[escolhida(OpcoesSituacao)]);
    // the printed columns only: never the photos
    QString sql = QStringLiteral("select Codigo, Professor, DataNasc, CPF, Email, Situacao from tprofessor where 1 = 1");
    // The constant condition "1 = 1" already follows "where", so each filter can begin with "and"
    // whether or not the other one is present.
    if (!tipo.isEmpty())
        sql += QStringLiteral(" and Tipo = :tipo");
    if (!situacao.isEmpty())
        sql += QStringLiteral(" and Situacao = :situacao");
    sql += QStringLiteral(" order by Professor");
    auto q = std::make_unique<ConsultaSql>(conexao(), sql);
    // A parameter exists only if its condition was added, so these tests must stay the same as
    // those that built the text.
    if (!tipo.isEmpty())
        q->ParamByName(QStringLiteral("tipo")).setAsString(tipo);
    if (!situacao.isEmpty())
        q->ParamByName(QStringLiteral("situacao")).setAsString(situacao);
    q->Open();
    return q;
}

// Lists the teachers that match both groups and prints the two choices in the page header, so the
// paper shows which filter was used. Each column's second text must be among the fields selected
// in Professores; a new column has to be added there as well.
std::unique_ptr<Relatorio> TF_RelProfessores::ListProf() const
{
    auto r = ListaImpressa::nova(QStringLiteral("Listagem de Professores"), db(),
                                 ListaImpressa::Orientacao::Paisagem);
    r->cabecalhoPagina().texto(QStringLiteral("lbTipo"), QStringLiteral("Tipo: ") + textoTipo(), {0, 14, 120, 5});
    r->cabecalhoPagina().texto(QStringLiteral("lbSituacao"), QStringLiteral("Situação: ") + textoSituacao(), {130, 14, 120, 5});
    ListaImpressa::colunas(*r, {{"Nome do Professor", "Professor", 100}, {"Código", "Codigo", 20},
                                {"Data Nasc", "DataNasc", 25}, {"Nº do CPF", "CPF", 35}, {"E-mail", "Email", 95}});
    ListaImpressa::contagem(*r, QStringLiteral("Quantidade de Registros:"));
    // The query returned by Professores lives only until the end of this statement, so the report
    // can use it during this call and not afterwards.
    r->dados(*Professores());
    return r;
}

// Lists classes with their teachers for the working year. The radio buttons have no effect here,
// because the rows come from a query of the data module and not from Professores.
std::unique_ptr<Relatorio> TF_RelProfessores::R6() const
{
    auto r = ListaImpressa::nova(QStringLiteral("Listagem das Turmas x Professores"), db(),
                                 ListaImpressa::Orientacao::Paisagem, QStringLiteral("Turmas e professores"));
    ListaImpressa::colunas(*r, {{"Professor", "Professor", 70}, {"Turma", "Descricao", 45}, {"Turno", "turno", 22},
                                {"Série", "Serie", 25}, {"Grau", "Grau", 40}, {"Disciplina", "Disciplina", 55},
                                {"Ano", "ano", 15}});
    ListaImpressa::contagem(*r, QStringLiteral("Quantidade de Registros:"));
    // Without the data module the report is still returned, with its headings but no rows handed
    // to it.
    if (Dm_Base) {
        ConsultaSql *q = Dm_Base->QryTurmasProfessores;
        // The query is shared and may still be open from an earlier report, so it is closed before
        // the year is set and opened again to read fresh rows.
        q->Close();
        q->ParamByName(QStringLiteral("ano")).setAsInteger(Contexto().AnoBase);
        q->Open();
        r->dados(*q);
    }
    return r;
}

// Uses the same filtered rows as ListProf, so they come in name order and not by date of birth.
// The chosen type and situation are not printed here; the Situacao column shows the stored letter,
// such as "A".
std::unique_ptr<Relatorio> TF_RelProfessores::ListaDN() const
{
    auto r = ListaImpressa::nova(QStringLiteral("Professores - Data de Nascimento"), db(),
                                 ListaImpressa::Orientacao::Paisagem);
    ListaImpressa::colunas(*r, {{"Código", "Codigo", 20}, {"Nome do Professor", "Professor", 110},
                                {"Data Nasc", "DataNasc", 30}, {"Situação", "Situacao", 20}});
    ListaImpressa::contagem(*r, QStringLiteral("Quantidade de Registros:"));
    r->dados(*Professores());
    return r;
}
