/*
 * Builds a printable list of the students enrolled in the working year, with weight, height,
 * body-mass index and the average of the indexes. BtVisualizarClick asks Relacao for the report,
 * and Relacao first has MontaLista refill TblMassaMuscular from the database before it hands the
 * rows to the report. The memory table is the state the two share, so it has to be filled before
 * Relacao reads it. When MontaLista returns false the chain ends in a null report, which goes to
 * mostraPrevia as it is.
 */
#include "MassaMuscular.h"

#include "Contexto.h"
#include "DadosListas.h"
#include "ListaImpressa.h"
#include "Numeros.h"
#include "TextosListas.h"

#include <QButtonGroup>

TF_MassaMuscular::TF_MassaMuscular(const QString &conexao, QWidget *pai)
    : TJanelaLista(QStringLiteral("F_MassaMuscular"), QStringLiteral("Listagem de Alunos x Massa Muscular"), conexao, pai)
{
    // The year is passed as a function, so it is read from the context when the field calls it and
    // is not fixed while the window is being built.
    EditTurma = CampoTurma(conexao, [] { return Contexto().AnoBase; }, this);
    linha(QStringLiteral("Selecione a Turma"), {EditTurma});
    RadioOrdem = opcoes(QStringLiteral("Selecione a Ordem"), QStringLiteral("RadioOrdem"),
                        {QStringLiteral("Código"), QStringLiteral("Aluno")});
    BtVisualizar = botao(QStringLiteral("Visualizar"), QStringLiteral("BtVisualizar"));
    BtCancelar = botao(QStringLiteral("Cancelar"), QStringLiteral("BtCancelar"));
    // the PDF is saved from the preview ("Salvar PDF")
    BtPdf = botao(QStringLiteral("Gera PDF"), QStringLiteral("BtPdf"), QStringLiteral("Visualiza a lista para salvar em PDF"));
    connect(BtVisualizar, &QPushButton::clicked, this, &TF_MassaMuscular::BtVisualizarClick);
    connect(BtPdf, &QPushButton::clicked, this, &TF_MassaMuscular::BtVisualizarClick);
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::close);

    TblMassaMuscular = new TabelaMemoria(this);
    TblMassaMuscular->setObjectName(QStringLiteral("TblMassaMuscular"));
    TblMassaMuscular->defineCampo(QStringLiteral("Codigo"), QMetaType::fromType<QString>());
    TblMassaMuscular->defineCampo(QStringLiteral("Aluno"), QMetaType::fromType<QString>());
    TblMassaMuscular->defineCampo(QStringLiteral("DataNasc"), QMetaType::fromType<QDate>());
    for (const char *c : {"Altura", "Peso", "MassaMuscular"})
        TblMassaMuscular->defineCampo(QLatin1String(c), QMetaType::fromType<double>());
}

// The table is emptied before the query runs, so a false return leaves no rows from an earlier run
// behind.
bool TF_MassaMuscular::MontaLista()
{
    TblMassaMuscular->Close();
    TblMassaMuscular->EmptyTable();
    auto q = leMatriculadosDoAno(QStringLiteral("tmatricula1.Aluno as Codigo, tmatricula1.Aluno1 as Aluno, taluno.DataNasc, "
                                                 "taluno.Altura, taluno.Peso"),
                                  EditTurma);
    if (!q)
        return false;
    for (QVariantMap l : DadosListas::linhas(*q)) {
        const double imc = TextosListas::indiceMassa(l.value(QStringLiteral("Peso")), l.value(QStringLiteral("Altura")));
        // An index of zero or less counts as unknown and its key is left out of the row. The
        // average in Relacao skips such rows as well.
        if (imc > 0)
            l.insert(QStringLiteral("MassaMuscular"), imc);
        DadosListas::acrescenta(*TblMassaMuscular, l);
    }
    DadosListas::reordena(*TblMassaMuscular, {escolha(RadioOrdem) == 0 ? QStringLiteral("Codigo") : QStringLiteral("Aluno")});
    return true;
}

std::unique_ptr<Relatorio> TF_MassaMuscular::Relacao()
{
    if (!MontaLista())
        return nullptr;
    auto r = ListaImpressa::nova(QStringLiteral("Listagem de Alunos x Massa Muscular"), db());
    r->cabecalhoPagina().texto(QStringLiteral("lbTurma"), QStringLiteral("Turma:"), {0, 14, 15, 5}).negrito();
    r->cabecalhoPagina().texto(QStringLiteral("Turma"), EditTurma->vazio() ? QStringLiteral("Todas as turmas") : EditTurma->texto(),
                               {15, 14, 150, 5});
    ListaImpressa::colunas(*r, {{"Cód.", "Codigo", 16}, {"Aluno", "Aluno", 85}, {"Data Nasct", "DataNasc", 22}});
    static const char *const numeros[][2] = {{"Peso", "Peso"}, {"Altura", "Altura"}, {"IMC", "MassaMuscular"}};
    for (const auto &n : numeros)
        r->coluna(QLatin1String(n[0]), QLatin1String(n[1]), 20, Qt::AlignRight).casas(2);
    ListaImpressa::contagem(*r, QStringLiteral("Quantidade de Registros:"));
    r->sumario().texto(QStringLiteral("lbMedia"), QStringLiteral("Média:"), {100, 3, 20, 5}).negrito();
    // The average covers the rows from a.inicio up to, but not including, a.fim, and skips those
    // without a positive index. Indexes 20, 0 and 25 give soma 45 and n 2, so the result is 22.5
    // and not 15. With no usable index the text is empty, which also avoids a division by zero.
    r->sumario()
        .calculo(QStringLiteral("Media"),
                 [](const Relatorio::Ambiente &a) -> QString {
                     double soma = 0;
                     int n = 0;
                     for (int i = a.inicio; i < a.fim; ++i) {
                         const double v = a.linhas->at(i).value(QStringLiteral("MassaMuscular")).toDouble();
                         if (v > 0) {
                             soma += v;
                             ++n;
                         }
                     }
                     return n ? Numeros::formata(soma / n, 2) : QString();
                 },
                 {120, 3, 30, 5})
        .negrito()
        .alinha(Qt::AlignRight);
    r->dados(DadosListas::linhas(*TblMassaMuscular));
    return r;
}

void TF_MassaMuscular::BtVisualizarClick() { mostraPrevia(Relacao()); }
