/*
 * Lists the students enrolled in the working year, for one class or all, with their status and
 * remarks. MontaSituacao() reads the enrolments, copies them into the memory table TblSituacao and
 * sorts them there. Relacao() then hands the rows and a class caption to
 * TF_ListsituacaoAlunos::Lista(), which builds the report. Lista() uses nothing of the window, so
 * it works with any rows that carry the same column names.
 */
#include "AlunosSituacao.h"

#include "Contexto.h"
#include "DadosListas.h"
#include "ListaImpressa.h"
#include "TextosListas.h"

#include <QButtonGroup>

namespace {
// Returns the status letter unchanged. Passed to situacaoNoAno(), it leaves the raw letter in
// "Ativo", which Lista() later turns into words for printing.
QString letra(const QString &l) { return l; }
} // namespace

TF_AlunosSituacao::TF_AlunosSituacao(const QString &conexao, QWidget *pai)
    : TJanelaLista(QStringLiteral("F_AlunosSituacao"), QStringLiteral("Alunos x situação"), conexao, pai)
{
    // The year is given as a function, so the field can ask for the current working year each time
    // instead of keeping the one from when the window was built.
    EditTurma = CampoTurma(conexao, [] { return Contexto().AnoBase; }, this);
    linha(QStringLiteral("Selecione a Turma"), {EditTurma});
    RadioOrdem = opcoes(QStringLiteral("Selecione a Ordem"), QStringLiteral("RadioOrdem"),
                        {QStringLiteral("Código"), QStringLiteral("Aluno")});
    BtVisualizar = botao(QStringLiteral("Visualizar"), QStringLiteral("BtVisualizar"));
    BtCancelar = botao(QStringLiteral("Cancelar"), QStringLiteral("BtCancelar"));
    connect(BtVisualizar, &QPushButton::clicked, this, &TF_AlunosSituacao::BtVisualizarClick);
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::close);

    TblSituacao = new TabelaMemoria(this);
    TblSituacao->setObjectName(QStringLiteral("TblSituacao"));
    // The names repeat the aliases of the query in MontaSituacao(), because its rows are copied
    // over by column name. An alias changed there must be changed here too.
    for (const char *c : {"Codigo", "Aluno", "Turma", "Turma1", "Ativo", "Observacoes1", "Dispensa01", "Dispensa02",
                          "Dispensa03", "TransferenciaMotivo"})
        TblSituacao->defineCampo(QLatin1String(c), QMetaType::fromType<QString>());
    TblSituacao->defineCampo(QStringLiteral("TransferenciaData"), QMetaType::fromType<QDate>());
}

bool TF_AlunosSituacao::MontaSituacao()
{
    // Leftovers of an earlier preview are removed first; otherwise its students would be listed
    // again.
    TblSituacao->Close();
    TblSituacao->EmptyTable();
    const int ano = Contexto().AnoBase;
    // the status of the year: its latest row ("A" without rows)
    auto q = leMatriculadosDoAno(
        QStringLiteral("tmatricula1.Aluno as Codigo, tmatricula1.Aluno1 as Aluno, tmatricula1.Turma, tmatricula1.Turma1, "
                       "taluno.observacoes1 as Observacoes1, taluno.dispensa01 as Dispensa01, taluno.dispensa02 as Dispensa02, "
                       "taluno.dispensa03 as Dispensa03, taluno.transferenciadata as TransferenciaData, "
                       "taluno.transferenciamotivo as TransferenciaMotivo"),
        EditTurma, [ano](ConsultaSql &c) { DadosListas::situacaoNoAno(c, QStringLiteral("Codigo"), ano, letra, QStringLiteral("Ativo")); });
    if (!q)
        return false;
    // The rows are copied into memory so that the order chosen can be applied afterwards, once the
    // status is among the columns.
    for (const QVariantMap &l : DadosListas::linhas(*q))
        DadosListas::acrescenta(*TblSituacao, l);
    DadosListas::reordena(*TblSituacao, {escolha(RadioOrdem) == 0 ? QStringLiteral("Codigo") : QStringLiteral("Aluno")});
    return true;
}

std::unique_ptr<Relatorio> TF_AlunosSituacao::Relacao()
{
    if (!MontaSituacao())
        return nullptr;
    // The class is optional. With the field empty, the caption names all classes to match the
    // unfiltered list.
    return TF_ListsituacaoAlunos::Lista(db(), EditTurma->vazio() ? QStringLiteral("Todas as turmas") : EditTurma->texto(),
                                        DadosListas::linhas(*TblSituacao));
}

void TF_AlunosSituacao::BtVisualizarClick() { mostraPrevia(Relacao()); }

std::unique_ptr<Relatorio> TF_ListsituacaoAlunos::Lista(const QSqlDatabase &db, const QString &turma,
                                                       const QList<QVariantMap> &linhas)
{
    auto r = ListaImpressa::nova(QStringLiteral("Listagem de Alunos x Situação"), db, ListaImpressa::Orientacao::Paisagem);
    r->cabecalhoPagina().texto(QStringLiteral("lbTurma"), QStringLiteral("Turma:"), {0, 14, 15, 5}).negrito();
    r->cabecalhoPagina().texto(QStringLiteral("Turma"), turma, {15, 14, 150, 5});
    // The three widths add up to 16 + 80 + 40 = 136, which is where the status column placed by
    // hand begins. Widening one of them means moving the columns that follow.
    ListaImpressa::colunas(*r, {{"Cód.", "Codigo", 16}, {"Aluno", "Aluno", 80}, {"Turma", "Turma1", 40}});
    r->colunas().texto(QStringLiteral("cab_Situacao"), QStringLiteral("Situação"), {136, 0, 25, 5}).negrito();
    // The status is worked out for each row at drawing time, so the rows given to Lista() must
    // hold the letter in "Ativo", not the finished text.
    r->detalhe().calculo(QStringLiteral("Situacao"),
                         [](const Relatorio::Ambiente &a) -> QString { return TextosListas::situacaoRelacao(a.texto(QStringLiteral("Ativo"))); },
                         {136, 0, 25, 5});
    r->colunas().texto(QStringLiteral("cab_Observacoes1"), QStringLiteral("Observações"), {163, 0, 0, 5}).negrito();
    r->detalhe().htmlCampo(QStringLiteral("Observacoes1"), QStringLiteral("Observacoes1"), {163, 0, 0, 5});
    ListaImpressa::contagem(*r, QStringLiteral("Quantidade de Registros:"));
    r->dados(linhas);
    return r;
}
