/*
 * Provides the parts the diary sheets are put together from: the student list, the month texts and
 * helpers that add ruled grids, captions and values to a report. A sheet starts with novaFolha,
 * which fills the top of the page head; tituloFolha and turmaEAno then add to that same head at
 * positions that leave the corners to the logos. The other drawing helpers work on whichever band
 * they are given, and the larger ones are built on campos and titulo. Between calls only constant
 * lists are kept.
 */
#include "FolhasDiario.h"

#include "Comando.h"

#include <algorithm>

namespace Diario {

QList<Aluno> alunos(const QSqlDatabase &db, const QString &turma, int ano)
{
    QList<Aluno> r;
    Comando c(db);
    // The join yields one row per enrolment, so a student with two enrolment rows in the class
    // that year is listed twice.
    if (!c.executa(QStringLiteral("select taluno.codigo,taluno.aluno from taluno,tmatricula1 where "
                                  "taluno.codigo=tmatricula1.aluno ")
                       + QStringLiteral(" and tmatricula1.turma = :turma and tmatricula1.ano = :ano ")
                       + QStringLiteral(" order by aluno "),
                   {{QStringLiteral("turma"), turma}, {QStringLiteral("ano"), ano}}))
        return r;
    while (c.proxima())
        r.append({c.valor(0).toString(), c.valor(1).toString()});
    // The loop ends alike after the last row and on a failed read, so the state is checked
    // afterwards and a partial list is dropped, as it would pass for the whole class.
    if (!c.ok())
        r.clear();
    return r;
}

const QStringList &itensMeses()
{
    // Positions matter here: the list starts at February, so an index is not a month number, and
    // mesImpresso treats the last item as the empty month. New items must go before it.
    static const QStringList itens{
        QStringLiteral("fevereiro"), QStringLiteral("Março"),    QStringLiteral("Abril"),
        QStringLiteral("Maio"),      QStringLiteral("Junho"),    QStringLiteral("Julho"),
        QStringLiteral("Agosto"),    QStringLiteral("Setembro"), QStringLiteral("Outubro"),
        QStringLiteral("Novembro"),  QStringLiteral("Dezembro"), QStringLiteral("Mês vazio")};
    return itens;
}

QString mesImpresso(const QString &item)
{
    // The search is exact: "fevereiro" is found at 0, while "Fevereiro" gives -1 and prints
    // nothing.
    const qsizetype i = itensMeses().indexOf(item);
    if (i < 0 || i == itensMeses().size() - 1)
        return {};
    // the first item is written in lower case; every month prints capitalised
    return item.left(1).toUpper() + item.mid(1);
}

// Past the end, value() gives an empty text that is not in the list: 0 prints "Fevereiro", while
// 11 and 12 both print nothing.
QString mesImpresso(int item) { return item < 0 ? QString() : mesImpresso(itensMeses().value(item)); }

QString ano(const CabecalhoDiario &c) { return c.ano > 0 ? QString::number(c.ano) : QString(); }

std::unique_ptr<Relatorio> novaFolha(const QString &nome, const CabecalhoDiario &c, bool paisagem,
                                     const QMarginsF &margens, Logos logos)
{
    auto r = std::make_unique<Relatorio>(nome);
    r->paisagem(paisagem).margens(margens.left(), margens.top(), margens.right(), margens.bottom());
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSizeF(9);
    r->fontePadrao(fonte);
    r->semRegistrosImprime();
    // Read after the orientation and margins are set, because the right logo and the school's name
    // are placed from this width.
    const double w = r->larguraUtil();
    // The logo box is twice as wide as it is high: 40 by 20 for the normal size, 28 by 14 for the
    // smaller one.
    const double altura = logos == Logos::Normais ? 20 : 14, largura = altura * 2;
    auto &b = r->cabecalhoPagina();
    if (!c.escola.logo.isEmpty())
        b.imagem(QStringLiteral("logo"), c.escola.logo, {0, 0, largura, altura}).alinha(Qt::AlignLeft | Qt::AlignTop);
    if (!c.escola.logodireita.isEmpty())
        b.imagem(QStringLiteral("logodireita"), c.escola.logodireita, {w - largura, 0, largura, altura})
            .alinha(Qt::AlignRight | Qt::AlignTop);
    // Keeps a gap of 2 beside each logo box, even when a logo is missing, so the name stays
    // centred on the page.
    b.texto(QStringLiteral("Empresa"), c.escola.Empresa, {largura + 2, 0, w - 2 * largura - 4, 6})
        .fonte(11, true)
        .alinha(Qt::AlignCenter);
    return r;
}

void grade(Relatorio::Banda &b, const QString &id, double x, double y, const QList<double> &larguras, int linhas,
           double altura)
{
    double total = 0;
    for (double l : larguras)
        total += l;
    // Rows need one rule more than their number: 3 rows give H0 to H3.
    for (int i = 0; i <= linhas; ++i)
        b.linha(id + QStringLiteral("H%1").arg(i), {x, y + i * altura, total, 0});
    double xi = x;
    for (int j = 0; j <= larguras.size(); ++j) {
        b.linha(id + QStringLiteral("V%1").arg(j), {xi, y, 0, linhas * altura});
        // The last pass draws the right edge and has no width left to add; reading one would run
        // past the list. Widths 10 and 20 from x = 5 put the rules at 5, 15 and 35.
        if (j < larguras.size())
            xi += larguras[j];
    }
}

void tituloFolha(Relatorio &r, const QString &texto, double pontos)
{
    // The 45 left free at each side clears the widest logo box of 40, and 7.5 lies below the
    // school's name, which ends at 6.
    r.cabecalhoPagina()
        .texto(QStringLiteral("lbTitulo"), texto, {45, 7.5, r.larguraUtil() - 90, pontos / 2})
        .fonte(pontos, true)
        .alinha(Qt::AlignCenter);
}

void turmaEAno(Relatorio &r, const char *idTurma, const QString &turma, const char *idAno, const QString &ano)
{
    const double w = r.larguraUtil();
    auto &b = r.cabecalhoPagina();
    b.texto(QStringLiteral("lbTurma"), QStringLiteral("TURMA"), {45, 20, w - 90, 4})
        .fonte(8, true)
        .alinha(Qt::AlignCenter);
    b.texto(QString::fromUtf8(idTurma), turma, {45, 24, w - 90, 7}).fonte(14, true).alinha(Qt::AlignCenter);
    // The field ends at the right edge. "ANO:" at 12 points takes 4 * 12 * 0.25 + 2 = 14 of its
    // 40, which leaves 26 for the year.
    campos(b, {{"ANO:", "lbAno", idAno, ano, w - 40, 25, 40}}, 12);
}

void campos(Relatorio::Banda &b, std::initializer_list<Campo> lista, double pontos)
{
    // A point is 0.3528 mm, and the factor 1.6 adds room around the line: 12 points give a height
    // of about 6.8.
    const double altura = pontos * 0.3528 * 1.6;
    for (const Campo &f : lista) {
        const QString rotulo = QString::fromUtf8(f.rotulo);
        // capitals of a bold sans-serif take about a quarter of a millimetre per point each
        const double espaco = rotulo.size() * pontos * 0.25 + 2;
        b.texto(QString::fromUtf8(f.idRotulo), rotulo, {f.x, f.y, espaco, altura}).fonte(pontos, true);
        // A caption that fills the whole width still leaves the value a width of 1, never zero or
        // less.
        b.texto(QString::fromUtf8(f.id), f.valor, {f.x + espaco, f.y, std::max(1.0, f.largura - espaco), altura})
            .fonte(pontos, true);
    }
}

Relatorio::Item &titulo(Relatorio::Banda &b, const QString &id, const QString &texto, const QRectF &mm, double pontos)
{
    return b.texto(id, texto, mm).fonte(pontos, true).alinha(Qt::AlignCenter).borda();
}

QList<double> colunasNotas(Relatorio::Banda &b, double y, const QString &primeira, double largura, double total,
                           double altura)
{
    static const QStringList partes{QStringLiteral("AS"), QStringLiteral("AEX"), QStringLiteral("T"),
                                    QStringLiteral("P"), QStringLiteral("RU")};
    // The space after the first column is cut into 4 * 5 + 2 + 3 = 25 parts. With a total of 185
    // and a first column of 60, a part is 5, "TP" gets 10 and the final average 15.
    const double resto = total - largura;
    const double parte = resto / (4 * partes.size() + 2 + 3); // TP two parts wide, MÉDIA/FINAL three
    QList<double> larguras{largura};
    titulo(b, QStringLiteral("lbPrimeira"), primeira, {0, y, largura, 2 * altura}, 8);
    double x = largura;
    for (int p = 1; p <= 4; ++p) {
        // Drawn before the inner loop, while x still marks the left edge of the group; that loop
        // moves x on to the next one.
        titulo(b, QStringLiteral("lbTrimestre%1").arg(p), QStringLiteral("%1º TRIMESTRE").arg(p),
               {x, y, parte * partes.size(), altura}, 7);
        for (int k = 0; k < partes.size(); ++k) {
            titulo(b, QStringLiteral("lb%1_%2").arg(partes[k]).arg(p), partes[k], {x, y + altura, parte, altura}, 7);
            x += parte;
            larguras << parte;
        }
    }
    titulo(b, QStringLiteral("lbTP"), QStringLiteral("TP"), {x, y, 2 * parte, 2 * altura}, 8);
    x += 2 * parte;
    larguras << 2 * parte;
    // One frame holds both words; the texts have no border of their own, so no rule separates
    // them, and their alignment brings them together at the middle.
    b.caixa(QStringLiteral("qMediaFinal"), {x, y, 3 * parte, 2 * altura});
    b.texto(QStringLiteral("lbMedia"), QStringLiteral("MÉDIA"), {x, y, 3 * parte, altura})
        .fonte(8, true)
        .alinha(Qt::AlignHCenter | Qt::AlignBottom);
    b.texto(QStringLiteral("lbFinal"), QStringLiteral("FINAL"), {x, y + altura, 3 * parte, altura})
        .fonte(8, true)
        .alinha(Qt::AlignHCenter | Qt::AlignTop);
    // The list now holds 1 + 20 + 1 + 1 = 23 widths that add up to `total`, in the form grade()
    // takes.
    larguras << 3 * parte;
    return larguras;
}

} // namespace Diario
