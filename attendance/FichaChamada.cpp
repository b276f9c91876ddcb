/*
 * Lays out the roll-call sheet as a report and fills it with one row per student, in the order
 * received. Columns are bound to data by field name, so the names given to the columns and the
 * keys of each row map must match. The same layout serves the filled sheet and the blank one; only
 * the values put in the maps differ.
 */
#include "FichaChamada.h"

#include "ListaImpressa.h"
#include "Rotinas.h"

// The caller owns the returned report, which already carries its rows; an empty list gives it no
// data rows.
std::unique_ptr<Relatorio> FichaChamada(const QSqlDatabase &db, const QList<LinhaChamada> &linhas,
                                        const QString &nomeTurma, const QString &nomeDisciplina, const QDate &aula,
                                        bool comFrequencia)
{
    auto r = ListaImpressa::nova(QStringLiteral("Ficha de Chamada"), db);
    const double w = r->larguraUtil();
    auto &cab = r->cabecalhoPagina();
    cab.linha(QStringLiteral("lnTitulo"), {0, 14, w, 0});
    cab.texto(QStringLiteral("lbTurma"), QStringLiteral("TURMA: ") + nomeTurma, {0, 16, 75, 5}).negrito();
    cab.texto(QStringLiteral("lbDisciplina"), QStringLiteral("DISCIPLINA: ") + nomeDisciplina, {75, 16, 75, 5})
        .negrito();
    cab.texto(QStringLiteral("lbDataAula"), QStringLiteral("DATA: ") + PadraoRegional::FormataData(aula),
              {150, 16, w - 150, 5})
        .negrito()
        .alinha(Qt::AlignRight);

    // These widths also place the vertical rules further down, so both follow a change made here.
    constexpr double Numero = 10, Aluno = 80, Marca = 8;
    r->coluna(QStringLiteral("Nº"), QStringLiteral("ChamadaN"), Numero);
    r->coluna(QStringLiteral("ALUNO"), QStringLiteral("Aluno"), Aluno);
    for (int i = 1; i <= MarcasChamada::Periodos; ++i)
        r->coluna(QString::number(i) + QStringLiteral("ª"), QStringLiteral("Ch") + QString::number(i), Marca,
                  Qt::AlignCenter)
            .negrito();
    constexpr double Espaco = 1.5;
    r->espacoColunas(Espaco);
    // The remarks take what remains of the width: with five periods, w - 10 - 80 - 40 - 1.5, or
    // 58.5 when w is 190.
    r->coluna(QStringLiteral("OBSERVAÇÕES"), QStringLiteral("Observacao"),
              w - Numero - Aluno - MarcasChamada::Periodos * Marca - Espaco);
    r->detalhe().altura(6);
    // vertical rules around the five periods, on the titles and on every row
    for (int i = 0; i <= MarcasChamada::Periodos; ++i) {
        // Five periods need six rules, hence the inclusive bound: x runs from 89.5 to 129.5 in
        // steps of 8, each 0.5 left of a column edge.
        const double x = Numero + Aluno + i * Marca - 0.5;
        r->colunas().linha(QStringLiteral("lnColuna%1").arg(i), {x, 0, 0, 5.5});
        r->detalhe().linha(QStringLiteral("lnLinha%1").arg(i), {x, 0, 0, 6});
    }

    QList<QVariantMap> dados;
    dados.reserve(linhas.size());
    for (const LinhaChamada &l : linhas) {
        QVariantMap m{{QStringLiteral("ChamadaN"), l.chamadaN}, {QStringLiteral("Aluno"), l.aluno}};
        // a blank sheet leaves the periods and the remark empty
        const MarcasChamada::Marcas marcas = l.marcas();
        // The marks count from 0 and the fields from 1, so marcas[0] goes to "Ch1".
        for (int i = 0; i < MarcasChamada::Periodos; ++i)
            m.insert(QStringLiteral("Ch") + QString::number(i + 1), comFrequencia ? marcas[i] : QString());
        m.insert(QStringLiteral("Observacao"), comFrequencia ? l.observacao : QString());
        dados << m;
    }
    r->dados(dados);
    return r;
}
