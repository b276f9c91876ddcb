/*
 * Sets up the workshop register and the window that prints students by workshop. The register is
 * declared rather than coded: configOficinas hands the base form its settings, and the constructor
 * adds the fields, the required one and the list columns. In the list window the chosen code sits
 * in m_oficina and its name in EditOficina; BtVisualizarClick passes both to Lista, which runs the
 * query and lays out the report, and then opens the preview. An empty m_oficina stands for all
 * workshops, which is also how the window starts.
 */
#include "Oficinas.h"

#include "BarraVisualizar.h"
#include "Comando.h"
#include "ComboPesquisa.h"
#include "Consulta.h"
#include "Dataset.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "ModeloDataset.h"
#include "Relatorio.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QSqlError>
#include <QVBoxLayout>

namespace {

// Runs in the constructor's initialiser list, before the form itself is built, so it can draw only
// on globals: Dm_Base and its TOficinas cursor must exist by then.
TF_Cadastro::Configuracao configOficinas()
{
    TF_Cadastro::Configuracao c;
    c.titulo = QStringLiteral("Cadastro de oficinas");
    c.cabecalho = QStringLiteral("Cadastro de Oficinas");
    c.dataset = Dm_Base->TOficinas;
    c.chave = TF_Cadastro::ChaveNova::Contador;
    c.contador = Contador::UltimoOficina;
    c.comportamento.fecharTravado = true;
    c.comportamento.aoFechar = TF_Cadastro::AoFechar::Cancela;
    c.mensagemFalhaExclusao = QStringLiteral("Aconteceu algum problema ao tentar excluir a oficina");
    return c;
}

} // namespace

TF_Oficinas::TF_Oficinas(QWidget *pai) : TF_Cadastro(configOficinas(), pai)
{
    setObjectName(QStringLiteral("F_Oficinas"));
    EditDescricao = adicionaCampo(QStringLiteral("Descrição"), QStringLiteral("Oficina"), CampoTexto(50));
    EditDescricao->setObjectName(QStringLiteral("EditDescricao"));
    auto *look = new TXDBLookUp;
    look->setObjectName(QStringLiteral("LookMonitor"));
    // The lookup lists the rows of the data module's teacher cursor, so the cursor has to be open
    // before the model is put on it; one that is already open is left as it is.
    Tabela *professores = Dm_Base->TProfessor;
    if (!professores->Active())
        professores->Open();
    // The model has the lookup as its parent and is destroyed with it. Codigo is the value kept in
    // the workshop's Monitor field, Professor the text the user picks from.
    look->setListSource(new ModeloDataset(professores, {QStringLiteral("Codigo"), QStringLiteral("Professor")}, look));
    look->setKeyField(QStringLiteral("Codigo"));
    look->setListField(QStringLiteral("Professor"));
    LookMonitor = adicionaCampo(QStringLiteral("Monitor"), QStringLiteral("Monitor"), look);
    EditHorario = adicionaCampo(QStringLiteral("Horário"), QStringLiteral("horario"), CampoTexto(40));
    EditHorario->setObjectName(QStringLiteral("EditHorario"));

    exigeCampo(QStringLiteral("Oficina"), QStringLiteral("O Campo Descrição da Oficina Precisa ser Preenchido"));
    // Fields and titles pair up by position, so a column added to one list needs its title at the
    // same place in the other. The monitor is listed through NomeProfessor because Monitor itself
    // holds a code.
    colunasLista({QStringLiteral("Codigo"), QStringLiteral("Oficina"), QStringLiteral("horario"), QStringLiteral("NomeProfessor")},
                 {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Horário"), QStringLiteral("Monitor")});
}

// ---- students per workshop -------------------------------------------------------------------

TF_ListalunoOficina::TF_ListalunoOficina(QWidget *pai) : TJanela(pai)
{
    setObjectName(QStringLiteral("F_ListalunoOficina"));
    setWindowTitle(QStringLiteral("Relação de alunos x oficinas"));
    auto *raiz = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Selecione a  Oficina"), this);
    EditOficina = new QLineEdit(this);
    EditOficina->setObjectName(QStringLiteral("EditOficina"));
    // Read-only, so that the name shown cannot drift from the code in m_oficina: BtOficinaClick
    // and BtLimpaClick change the two together.
    EditOficina->setReadOnly(true);
    rotulo->setBuddy(EditOficina);
    BtOficina = new QPushButton(QStringLiteral("..."), this);
    BtOficina->setObjectName(QStringLiteral("BtOficina"));
    BtOficina->setToolTip(QStringLiteral("Pesquisa a oficina"));
    BtLimpa = new QPushButton(QStringLiteral("X"), this);
    BtLimpa->setObjectName(QStringLiteral("BtLimpa"));
    BtLimpa->setToolTip(QStringLiteral("Limpa a oficina"));
    linha->addWidget(rotulo);
    linha->addWidget(EditOficina, 1);
    linha->addWidget(BtOficina);
    linha->addWidget(BtLimpa);
    raiz->addLayout(linha);
    // Creates the two buttons and stores them in the members passed, so it must come before the
    // connect on BtVisualizar below.
    BarraVisualizar(this, raiz, BtVisualizar, BtFechar);
    connect(BtOficina, &QPushButton::clicked, this, &TF_ListalunoOficina::BtOficinaClick);
    connect(BtLimpa, &QPushButton::clicked, this, &TF_ListalunoOficina::BtLimpaClick);
    connect(BtVisualizar, &QPushButton::clicked, this, [this] { mostraPrevia(BtVisualizarClick()); });
    resize(520, 130);
}

// Takes over code and name only when the chosen code is found in toficina. An empty answer from
// the search, a code without a row and a failed query leave the earlier choice standing; of these,
// only the failed query shows a message.
void TF_ListalunoOficina::BtOficinaClick()
{
    const QString codigo = AbreConsulta({.modo = ModoConsulta::Oficinas});
    if (codigo.isEmpty())
        return;
    Comando q(QSqlDatabase::database(Dm_Base->conexao()));
    if (q.linha(QStringLiteral("select Oficina from toficina where Codigo = :codigo"),
                {{QStringLiteral("codigo"), codigo}})) {
        m_oficina = codigo;
        EditOficina->setText(q.valor(0).toString());
    } else if (!q.ok()) {
        Mensagens::erro(q.erro(), this);
    }
}

void TF_ListalunoOficina::BtLimpaClick()
{
    m_oficina.clear();
    EditOficina->clear();
}

// Uses nothing of the window, so the list can be built from a connection and a code alone. The
// filter goes by the code; nomeOficina serves only the heading. An empty result still gives a
// report, while a failed read gives null and, if the caller passed erro, the reason.
std::unique_ptr<Relatorio> TF_ListalunoOficina::Lista(const QSqlDatabase &db, const QString &oficina,
                                                      const QString &nomeOficina, QString *erro)
{
    // The join drops students whose workshop code has no row in toficina, such as those still
    // holding the code of a deleted workshop.
    QString sql = QStringLiteral("Select taluno.Codigo, taluno.Aluno, taluno.Oficina,toficina.Oficina as nome  From "
                                 "taluno,toficina where taluno.Oficina is not null and taluno.Oficina=toficina.Codigo ");
    if (!oficina.isEmpty())
        sql += QStringLiteral(" and toficina.codigo = :oficina ");
    // Oficina is here the selected taluno.Oficina, a code, as the workshop's name goes out under
    // nome. Students are therefore grouped by code and sorted by name within the group.
    sql += QStringLiteral(" Order By Oficina, Aluno");
    QString falha;
    const QList<QVariantMap> alunos = linhas(db, sql, {{QStringLiteral("oficina"), oficina}}, &falha);
    if (!falha.isEmpty()) {
        if (erro)
            *erro = falha;
        return nullptr;
    }
    auto r = ListaImpressa::nova(QStringLiteral("RELAÇÃO DE ALUNOS X OFICINAS"), db);
    r->titulo().altura(8);
    r->titulo().texto(QStringLiteral("lbOficina"),
                      QStringLiteral("Oficina: ") + (oficina.isEmpty() ? QStringLiteral("Todas as oficina") : nomeOficina),
                      QRectF(0, 1, 190, 6));
    // The widths add up to 25 + 95 + 70 = 190, the width of the heading's text above; widening one
    // column means narrowing another to keep them aligned.
    ListaImpressa::colunas(*r, {{"REGISTRO", "Codigo", 25}, {"ALUNO", "Aluno", 95}, {"OFICINA", "nome", 70}});
    ListaImpressa::contagem(*r, QStringLiteral("Total de alunos:"));
    r->dados(alunos);
    return r;
}

QPrintPreviewDialog *TF_ListalunoOficina::BtVisualizarClick()
{
    QString erro;
    auto r = Lista(QSqlDatabase::database(Dm_Base->conexao()), m_oficina, EditOficina->text(), &erro);
    if (!r) {
        Mensagens::erro(erro);
        return nullptr;
    }
    // The report is handed over to the preview, so r must not be used after this.
    return Relatorio::previa(std::move(r), this);
}
