/*
 * Builds the edit form for former students on top of TF_Cadastro, which receives its datasets,
 * texts and key rule from configAntigo(). The constructor lays bound fields out over three tabs
 * and gathers them in m_campos, so campo() can find a widget by its column name. A separate search
 * list, Lista, steers the record shown: a search change, a click on delete and the showing of the
 * window lead to PrimeiroDaLista(), which moves the dataset to row 0. The two latter paths requery
 * Lista first, because the move relies on the rows it holds at that moment.
 */
#include "AlunoAntigo.h"

#include "DadosAlunos.h"
#include "FormularioAluno.h"
#include "LinhaFoto.h"
#include "PesquisaAlunos.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The base class takes this whole bundle in its constructor, before any member of the derived form
// exists, so it is built by a free function. Dm_Base is dereferenced here and must already be set
// up when the form is created.
TF_Cadastro::Configuracao configAntigo()
{
    TF_Cadastro::Configuracao c;
    c.titulo = QStringLiteral("Cadastramento de Alunos Antigos");
    c.cabecalho = QStringLiteral("Cadastramento de Alunos Antigos");
    c.dataset = Dm_Base->TAlunoAntigo;
    c.consulta = Dm_Base->TAlunoAntigo1;
    c.rotuloCodigo = QStringLiteral("Matricula do Aluno");
    c.chave = TF_Cadastro::ChaveNova::ContadorNoNovo;
    c.contador = Contador::UltimoAntigo;
    c.mensagemSemCodigo = QStringLiteral("Código para aluno não pode ser criado!");
    c.comportamento.aoFechar = TF_Cadastro::AoFechar::Grava;
    c.comportamento.exclusaoExigeRegistro = true;
    c.comportamento.enterNaListaAbre = true;
    c.tituloConsulta = QStringLiteral("Consulta");
    return c;
}

} // namespace

TF_AlunoAntigo::TF_AlunoAntigo(QWidget *pai) : TF_Cadastro(configAntigo(), pai)
{
    setObjectName(QStringLiteral("F_AlunoAntigo"));
    const Aba dados = adicionaAba(QStringLiteral("Dados do aluno"), QStringLiteral("TabDados"));
    const Aba pais = adicionaAba(QStringLiteral("Dados Pais Responsável"), QStringLiteral("TabPais"), QStringLiteral("Grupo2"));
    const Aba documentos = adicionaAba(QStringLiteral("Documentos"), QStringLiteral("TabDocumentos"), QStringLiteral("Grupo5"));
    Grupo2 = pais.grupo;
    Grupo5 = documentos.grupo;

    // AdicionaCampos returns a hash of column name to widget, and inserting one hash into another
    // merges them. A column name used twice would keep the later widget, so names must stay unique
    // across the tabs.
    m_campos.insert(AdicionaCampos(this, Grupo1, {{{QStringLiteral("Nome do Aluno"), QStringLiteral("Aluno"), CampoForm::Texto, 50}}}));
    EditNome = qobject_cast<QLineEdit *>(m_campos.value(QStringLiteral("Aluno")));
    EditNome->setObjectName(QStringLiteral("Edit1"));
    // "Série/Ano": typed, or picked from the values already typed
    ComboSerie = new QComboBox;
    ComboSerie->setObjectName(QStringLiteral("Turma"));
    ComboSerie->setEditable(true);
    // With NoInsert, pressing Enter on a new text does not add it to the pick list. The items come
    // from the query in eventFilter().
    ComboSerie->setInsertPolicy(QComboBox::NoInsert);
    ComboSerie->lineEdit()->setMaxLength(30);
    ComboSerie->setMinimumWidth(200);
    adicionaLinha(QStringLiteral("Série/Ano"), {ComboSerie});
    m_campos.insert(QStringLiteral("Turma"), vinculaCampo(QStringLiteral("Turma"), ComboSerie));
    // An editable combo box is the focus proxy of its own line edit, so watching the combo is
    // enough to notice a click into the text.
    ComboSerie->installEventFilter(this);
    m_campos.insert(AdicionaCampos(
        this, Grupo1,
        FormAluno::identificacao()
            + QList<LinhaForm>{{{QStringLiteral("Dt. do cadastro"), QStringLiteral("DataCadastro"), CampoForm::Data}},
                               {{QStringLiteral("Observações,"), QStringLiteral("Observacoes1"), CampoForm::Memo}}}));
    LinhaFoto = new TLinhaFoto(this, QStringLiteral("Codigo"), QStringLiteral("D"), dados.pagina);
    dados.layout->addWidget(LinhaFoto);

    // The lists are joined in order, so the rows of the responsible person follow those of the
    // father and the mother.
    m_campos.insert(AdicionaCampos(
        this, Grupo2,
        FormAluno::pai() + FormAluno::mae()
            + QList<LinhaForm>{
                {{QStringLiteral("Nome do Responsável"), QStringLiteral("Responsavel"), CampoForm::Texto, 40},
                 {QStringLiteral("Profissão"), QStringLiteral("RespProfissao"), CampoForm::Texto, 20}},
                {{QStringLiteral("Nacionalidade"), QStringLiteral("RespNacionalidade"), CampoForm::Texto, 20},
                 {QStringLiteral("Naturalidade"), QStringLiteral("RespNaturalidade"), CampoForm::Texto, 50}},
                {{QStringLiteral("Telefone"), QStringLiteral("RespTelTrabalho"), CampoForm::Texto, 18},
                 {QStringLiteral("CPF"), QStringLiteral("CPFRESPONSAVEL"), CampoForm::Mascara, 0,
                  QStringLiteral("999.999.999-99;_")}}}));
    m_campos.insert(AdicionaCampos(this, Grupo5, FormAluno::registroCivil() + FormAluno::documentos()));
    // The stretch goes in after the photo row, so spare height gathers below it instead of
    // spreading the rows apart.
    dados.layout->addStretch(1);

    valorPadrao(QStringLiteral("Sexo"), QStringLiteral("M"));
    valorPadrao(QStringLiteral("Localizacao"), QStringLiteral("U"));
    exigeCampo(QStringLiteral("Aluno"), QStringLiteral("O Campo Nome do Aluno Precisa ser Preenchido"));

    Lista = PesquisaNaLista(this, TPesquisaAlunos::Fonte::AlunosAntigos, QStringLiteral("Digite nome ou código para pesquisar"),
                            {QStringLiteral("Código"), QStringLiteral("Aluno"), QStringLiteral("Data Nasc"),
                             QStringLiteral("Telefone")});
    // The box is found by object name and must exist by now. If its name changed, this pointer
    // would be null and the calls to Edit2->text() below would dereference it.
    Edit2 = findChild<QLineEdit *>(QStringLiteral("Edit2"));
    // typing in the search moves the record shown to the first match
    connect(this, &TF_Cadastro::pesquisaMudou, this, &TF_AlunoAntigo::PrimeiroDaLista);
    // a delete (asked, answered either way) ends on the list's first student
    connect(BtExcluir, &QPushButton::clicked, this, [this] {
        // Lista is read again before the move, as its old row 0 may be the student just deleted.
        Lista->pesquisa(dataset()->conexao(), Edit2->text(), opcaoPesquisa() == 0);
        PrimeiroDaLista();
    });
    resize(1100, 660);
}

void TF_AlunoAntigo::aoMostrar()
{
    // The first fill of the list waits until the window is shown. It uses the search text and
    // option as they stand, so a search left in the box still applies.
    Lista->pesquisa(dataset()->conexao(), Edit2->text(), opcaoPesquisa() == 0);
    PrimeiroDaLista();
}

void TF_AlunoAntigo::PrimeiroDaLista()
{
    // During an insert or edit the record must stay where it is, and with an empty list there is
    // no row 0 whose code could be located.
    if (estado() != Estado::Navegando || Lista->rowCount() == 0)
        return;
    dataset()->Locate(QStringLiteral("Codigo"), Lista->codigo(0));
}

void TF_AlunoAntigo::Grade1DblClick() { AbreDaLista(this, Lista); }

void TF_AlunoAntigo::novoRegistro()
{
    // The date is written to the dataset field, not to the widget, so the record has it even if
    // the user never visits that box.
    dataset()->FieldByName(QStringLiteral("DataCadastro")).setAsDate(QDate::currentDate());
    focaControle(EditNome);
}

QString TF_AlunoAntigo::perguntaExclusao()
{
    return QStringLiteral("Deseja excluir o aluno ") + dataset()->FieldByName(QStringLiteral("Aluno")).AsString()
           + QStringLiteral("?");
}

bool TF_AlunoAntigo::eventFilter(QObject *alvo, QEvent *e)
{
    // the pick list of "Série/Ano" holds the values typed so far
    if (alvo == ComboSerie && e->type() == QEvent::FocusIn) {
        // clear() also wipes the text being edited, and adding items to an empty combo selects the
        // first one. The text is therefore kept and put back: with "5A" in the box, it reads "5A"
        // again after the refill. The blocker silences the combo's own signals meanwhile, so its
        // listeners do not take the passing values for user input.
        const QString atual = ComboSerie->currentText();
        const QSignalBlocker bloqueio(ComboSerie);
        ComboSerie->clear();
        ComboSerie->addItems(DadosAlunos::seriesAntigos(dataset()->db()));
        ComboSerie->setCurrentText(atual);
    }
    // The event goes on to the base class in every case, since the refill is a side effect and
    // must not swallow the focus change.
    return TF_Cadastro::eventFilter(alvo, e);
}
