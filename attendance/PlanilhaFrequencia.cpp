/*
 * Reads the classes of a shift and draws the monthly sheet on which their attendance is marked by
 * hand. turmas() supplies the names, and imprime() puts them in a grid whose header and rows use
 * the same measures, so the boxes line up. The grid has 31 columns in every month; mostraDia()
 * decides only which day numbers are printed. imprime() does not touch the database, so the caller
 * passes in the school and the names.
 */
#include "PlanilhaFrequencia.h"

#include "Comando.h"
#include "ListaImpressa.h"

namespace PlanilhaFrequencia {

const QStringList &meses()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList nomes{"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                   "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    return nomes;
}

bool mostraDia(int mes, int dia)
{
    if (mes == 2)
        return dia <= 28;
    if (mes == 4 || mes == 6 || mes == 9 || mes == 11)
        return dia <= 30;
    // Any month not named above ends here, a number outside 1 to 12 included.
    return dia <= 31;
}

QStringList turmas(const QSqlDatabase &db, int ano, const QString &turno)
{
    QStringList r;
    Comando c(db);
    // A class appears once for each tturmaano record it has in that year and shift.
    if (!c.executa(
            QStringLiteral("select tturma.descricao from tturma, tturmaano where tturma.codigo = tturmaano.turma "
                           "and tturmaano.ano = :ano and tturmaano.turno = :turno order by descricao"),
            {{QStringLiteral("ano"), ano}, {QStringLiteral("turno"), turno}}))
        return r;
    while (c.proxima())
        r << c.valor(0).toString();
    return r;
}

namespace {

// Shared by the page header and the rows. The caption line starts at 36 and is 6 high, so the page
// header ends at 42.
constexpr double LarguraDia = 7, AlturaLinha = 6, YColunas = 36;

// Pads with a zero, 5 becoming "05", for both the printed numbers and the item names.
QString doisDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

std::unique_ptr<Relatorio> imprime(const Relatorio::Escola &escola, const QString &turno, int mes, int ano,
                                   const QStringList &turmas)
{
    auto r = std::make_unique<Relatorio>(QStringLiteral("Planilha de frequência"));
    r->paisagem().margens(6.35, 6.35, 6.35, 6.35);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSizeF(9);
    r->fontePadrao(fonte);
    const double w = r->larguraUtil();
    // The day boxes take 31 * 7 = 217 at the right; the class name gets what is left of the width.
    const double xDias = w - 31 * LarguraDia;

    auto &b = r->cabecalhoPagina();
    // The school header determines how far down the title goes, while the shift and month lines
    // stay fixed at 27.
    const double yTitulo = ListaImpressa::cabecalhoCentrado(b, escola, w);
    b.texto(QStringLiteral("lbTitulo"), QStringLiteral("PLANILHA DE FREQUÊNCIA"), {35, yTitulo, w - 70, 7})
        .fonte(13, true)
        .alinha(Qt::AlignCenter);
    b.texto(QStringLiteral("lbTurno"), QStringLiteral("Turno: ") + turno, {0, 27, 80, 6}).fonte(10, true);
    // value() gives an empty name for a month out of range instead of failing. Month 3 of 2024
    // reads "Mês: Março/2024".
    b.texto(QStringLiteral("lbMes"), QStringLiteral("Mês: ") + meses().value(mes - 1) + u'/' + QString::number(ano),
            {w - 80, 27, 80, 6})
        .fonte(10, true)
        .alinha(Qt::AlignRight | Qt::AlignVCenter);
    b.texto(QStringLiteral("lbTurma"), QStringLiteral("TURMA"), {0, YColunas, xDias, AlturaLinha}).negrito().borda();
    for (int d = 1; d <= 31; ++d) {
        // Day 1 starts at xDias and day 31 at xDias + 210, ending exactly at the right margin.
        const QRectF quadro(xDias + (d - 1) * LarguraDia, YColunas, LarguraDia, AlturaLinha);
        b.caixa(QStringLiteral("QDia") + doisDigitos(d), quadro);
        if (mostraDia(mes, d))
            b.texto(QStringLiteral("Dia") + doisDigitos(d), doisDigitos(d), quadro).negrito().alinha(Qt::AlignCenter);
    }
    b.altura(YColunas + AlturaLinha);

    auto &det = r->detalhe();
    det.campo(QStringLiteral("descricao"), QStringLiteral("descricao"), {0, 0, xDias, AlturaLinha}).borda();
    // Same x formula as in the page header; changing only one of them would shift the boxes away
    // from their day numbers.
    for (int d = 1; d <= 31; ++d)
        det.caixa(QStringLiteral("Q") + doisDigitos(d), {xDias + (d - 1) * LarguraDia, 0, LarguraDia, AlturaLinha});
    det.altura(AlturaLinha);

    QList<QVariantMap> linhas;
    linhas.reserve(turmas.size());
    for (const QString &t : turmas)
        linhas.append({{QStringLiteral("descricao"), t}});
    r->dados(linhas).semRegistrosImprime();
    return r;
}

} // namespace PlanilhaFrequencia
