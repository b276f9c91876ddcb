/*
 * Records interviews about students on top of the generic register window TF_Cadastro, which
 * receives its tables, key and texts from configEntrevista. The constructor binds the controls to
 * fields of the interview table, where Aluno holds the student's code and Aluno1 a copy of the
 * name. Choosing a student writes both fields, and validaGravacao reads the name again before a
 * save. The preview is built from the dataset's current record.
 */
#include "Entrevista.h"

#include "Consulta.h"
#include "DadosAlunos.h"
#include "Dataset.h"
#include "EditData.h"
#include "Mensagens.h"
#include "Relatorio.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>

namespace {

const QString kAluno = QStringLiteral("Aluno");
// Runs parallel to the labels in the constructor and to Entrevistado: index 2 is the mother in all
// three. Reorder them together.
const char *const kFlags[] = {"EntrevistadoAluno", "EntrevistadoPai", "EntrevistadoMae", "EntrevistadoResp",
                              "EntrevistadoOutro"};

// Runs before the window's own constructor body and reads the tables from Dm_Base, which must
// therefore exist by then.
TF_Cadastro::Configuracao configEntrevista()
{
    TF_Cadastro::Configuracao c;
    c.titulo = QStringLiteral("Registro de entrevista");
    c.cabecalho = QStringLiteral("Registro de Entrevista");
    c.dataset = Dm_Base->TEntrevista;
    c.consulta = Dm_Base->TEntrevista1;
    c.chave = TF_Cadastro::ChaveNova::Contador;
    c.contador = Contador::UltimoEntrevista;
    c.comportamento.aoFechar = TF_Cadastro::AoFechar::Cancela;
    c.tituloConsulta = QStringLiteral("Consulta Alunos - (F2)");
    return c;
}

} // namespace

TF_Entrevista::TF_Entrevista(QWidget *pai) : TF_Cadastro(configEntrevista(), pai)
{
    setObjectName(QStringLiteral("F_Entrevista"));
    EditAluno = new QLineEdit;
    EditAluno->setObjectName(QStringLiteral("EditAluno"));
    EditAluno->setReadOnly(true);
    EditAluno->setFocusPolicy(Qt::NoFocus);
    BtAluno = new QPushButton(QStringLiteral("..."));
    BtAluno->setObjectName(QStringLiteral("BtAluno"));
    BtAluno->setToolTip(QStringLiteral("Pesquisa"));
    adicionaLinha(QStringLiteral("Aluno"), {EditAluno, BtAluno});
    vinculaCampo(QStringLiteral("Aluno1"), EditAluno);
    EditData = adicionaCampo(QStringLiteral("Data da Entrevista"), QStringLiteral("Data"), new TXDBDateEdit);
    EditCoordenador = adicionaCampo(QStringLiteral("Coordenador"), QStringLiteral("Coordenador"), CampoTexto(40));
    static const char *const rotulos[] = {"Aluno", "Pai", "Mãe", "Resp. Pedag.", "Outro"};
    QList<QWidget *> caixas;
    for (int i = 0; i < 5; ++i) {
        Entrevistado[i] = new TCaixaSN(QString::fromUtf8(rotulos[i]), false, nullptr, QStringLiteral("True"),
                                       QStringLiteral("False"));
        // Each box is named after the field it is bound to.
        Entrevistado[i]->setObjectName(QLatin1String(kFlags[i]));
        caixas << Entrevistado[i];
    }
    adicionaLinha(QStringLiteral("Entrevistado"), caixas);
    for (int i = 0; i < 5; ++i) {
        vinculaCampo(QLatin1String(kFlags[i]), Entrevistado[i]);
        // The boxes work with the texts "True" and "False", so the default uses the same text.
        valorPadrao(QLatin1String(kFlags[i]), QStringLiteral("False"));
    }
    EditNome = adicionaCampo(QStringLiteral("Nome do Entrevistado"), QStringLiteral("EntrevistadoNome"), CampoTexto(40));
    MemoObservacao = adicionaCampo(QStringLiteral("Observações"), QStringLiteral("Observacao"), new QPlainTextEdit);
    MemoObservacao->setObjectName(QStringLiteral("MemoObservacao"));
    MemoObservacao->setTabChangesFocus(true);
    connect(BtAluno, &QPushButton::clicked, this, &TF_Entrevista::BtAlunoClick);

    BtVisualizar = adicionaBotao(QStringLiteral("Visualizar"), QStringLiteral("BtVisualizar"),
                                 QStringLiteral("Visualiza o Relatório"));
    connect(BtVisualizar, &QPushButton::clicked, this, [this] { Relatorio::mostraPrevia(BtVisualizarClick()); });

    exigeCampo(kAluno, QStringLiteral("O Campo Aluno Precisa ser Preenchido"));
    colunasLista({QStringLiteral("Aluno"), QStringLiteral("Aluno1"), QStringLiteral("Data")},
                 {QStringLiteral("Código"), QStringLiteral("Aluno"), QStringLiteral("Data")});
    Edit2 = adicionaPesquisa(QStringLiteral("Digite as Iniciais do Aluno para a  Consulta:"), QStringLiteral("Edit2"));
    connect(this, &TF_Cadastro::pesquisaMudou, this, &TF_Entrevista::PesquisaMudou);
}

// Moves to the record whose student code begins with the text typed. Nothing moves while a record
// is being inserted or edited, since that would leave the record in hand.
void TF_Entrevista::PesquisaMudou()
{
    auto *t = qobject_cast<Tabela *>(dataset());
    if (!t || estado() != Estado::Navegando)
        return;
    t->defineOrdem(kAluno);
    const QString texto = Edit2->text().trimmed();
    // Without a partial match, the scan stops at the first code not below the text: with codes
    // 0010 and 0020, typing 0015 stops at 0020. This relies on the order set above. If every code
    // is lower, the scan runs to the end of the table.
    if (!texto.isEmpty() && !t->Locate(kAluno, texto, Dataset::Parcial))
        for (t->First(); !t->Eof(); t->Next())
            if (QString::compare(t->FieldByName(kAluno).AsString(), texto, Qt::CaseInsensitive) >= 0)
                break;
}

void TF_Entrevista::BtAlunoClick()
{
    Dataset *t = dataset();
    const QString codigo = AbreConsulta({.modo = ModoConsulta::Alunos, .atual = t->FieldByName(kAluno).AsString()});
    const std::optional<QString> nome = DadosAlunos::nomePorCodigo(t->db(), QStringLiteral("taluno"), kAluno, codigo);
    // With no name found for the code, the method ends before the record or its state is touched.
    if (!nome)
        return;
    if (estado() == Estado::Navegando) {
        BtEditarClick();
        // BtEditarClick may not lead to editing, so the state is checked again; the fields must
        // not be written while still browsing.
        if (estado() == Estado::Navegando)
            return;
    }
    t->FieldByName(kAluno).setAsString(codigo);
    t->FieldByName(QStringLiteral("Aluno1")).setAsString(*nome);
    EditAluno->setText(*nome);
}

// The student's name follows the code; a student deleted meanwhile stops the save.
bool TF_Entrevista::validaGravacao()
{
    Dataset *t = dataset();
    const QString codigo = t->FieldByName(kAluno).AsString();
    const std::optional<QString> nome = DadosAlunos::nomePorCodigo(t->db(), QStringLiteral("taluno"), kAluno, codigo);
    if (!nome) {
        Mensagens::avisa(DadosAlunos::alunoNaoCadastrado(codigo), this);
        // The name field takes no focus, so the focus goes to the button that opens the search.
        focaControle(BtAluno);
        return false;
    }
    // The name is copied again on each save, so a name changed in the register since the student
    // was chosen is brought up to date.
    t->FieldByName(QStringLiteral("Aluno1")).setAsString(*nome);
    return true;
}

QWidget *TF_Entrevista::BtVisualizarClick()
{
    Dataset *t = dataset();
    // Gives null when there is no record to print: the table is closed or empty, or the record is
    // still being inserted.
    if (!t->Active() || t->IsEmpty() || estado() == Estado::Inserindo)
        return nullptr;
    return Relatorio::previa(TF_ListEntrevista::Entrevista(*t), this);
}
