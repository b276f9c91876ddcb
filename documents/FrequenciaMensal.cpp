/*
 * Produces blank attendance sheets for a class and month, one landscape report per requested
 * subject. folhas checks the request, reads the students once and has linhasDaFolha repeat them
 * for each band of days. Each row also carries its band's number and day labels, which is how
 * folha can group on "faixa" and print the right days over each block. The rows are the same for
 * every subject, so they are computed once and only the subject's name differs between sheets.
 */
#include "FrequenciaMensal.h"

#include "Comando.h"
#include "ListaImpressa.h"
#include "Relatorio.h"
#include "Rotinas.h"
#include "TextosDocumentos.h"

#include <QDate>

#include <algorithm>

namespace FrequenciaMensal {

// Walks the month and keeps the days that are not Sundays. January 2024 has Sundays on 7, 14, 21
// and 28, so it yields 27 numbers, one more than a band holds. A year that makes the date invalid,
// such as 0, gives no days, since daysInMonth() is then 0.
QStringList diasLetivos(int ano, int mes)
{
    QStringList r;
    if (mes < 1 || mes > 12)
        return r;
    const QDate primeiro(ano, mes, 1);
    for (int d = 1; d <= primeiro.daysInMonth(); ++d)
        if (QDate(ano, mes, d).dayOfWeek() != Qt::Sunday)
            r << QString::number(d);
    return r;
}

namespace {

// Turns a position counted from 0 into a two-digit key: 0 gives "d01" and 25 gives "d26". Rows and
// layout both use it, so they agree on the names.
QString rotuloDia(int i) { return QStringLiteral("d%1").arg(i + 1, 2, 10, QLatin1Char('0')); }

// The rows of a sheet: the students once per band of days, each row carrying its band's labels.
QList<QVariantMap> linhasDaFolha(const QList<QVariantMap> &alunos, const QStringList &dias)
{
    QList<QVariantMap> r;
    // Rounds up: 26 days give (26 + 25) / 26 = 1 band and 27 give 2. The minimum of 1 keeps the
    // students listed even without days.
    const int faixas = std::max<int>(1, int((dias.size() + DiasPorFaixa - 1) / DiasPorFaixa));
    for (int f = 0; f < faixas; ++f) {
        QVariantMap rotulos{{QStringLiteral("faixa"), f}};
        for (int i = 0; i < DiasPorFaixa; ++i) {
            // Position in the whole month's list. For the 27 days of January 2024, band 1 has k =
            // 26 at i = 0, which is "31"; its other labels are empty strings.
            const int k = f * DiasPorFaixa + i;
            rotulos.insert(rotuloDia(i), k < dias.size() ? dias[k] : QString());
        }
        // Bands are the outer loop and students the inner one, so the rows of a band stay together
        // and the group in folha breaks once per band.
        for (const QVariantMap &a : alunos) {
            QVariantMap m = rotulos;
            m.insert(QStringLiteral("codigo"), a.value(QStringLiteral("Codigo")));
            m.insert(QStringLiteral("aluno"), a.value(QStringLiteral("Aluno")));
            r << m;
        }
    }
    return r;
}

std::unique_ptr<Relatorio> folha(const ListaImpressa::Escola &escola, const Pedido &p, const QString &disciplina,
                                 const QList<QVariantMap> &linhas)
{
    auto r = std::make_unique<Relatorio>(QStringLiteral("PLANILHA DE FREQUÊNCIA"));
    r->paisagem();
    const double w = r->larguraUtil();
    auto &cab = r->cabecalhoPagina();
    const double y = ListaImpressa::cabecalhoCentrado(cab, escola, w) + 3;
    cab.texto(QStringLiteral("lbTitulo"), QStringLiteral("PLANILHA DE FREQUÊNCIA"), {0, y, w, 6})
        .fonte(12, true)
        .alinha(Qt::AlignCenter);
    cab.texto(QStringLiteral("ppLabel78"), QStringLiteral("Turma: ") + p.nomeTurma + QStringLiteral(" - ") + p.turno,
              {0, y + 8, w / 2, 5})
        .fonte(10, true);
    cab.texto(QStringLiteral("ppLabel81"), QStringLiteral("Disciplina: ") + disciplina, {w / 2, y + 8, w / 4, 5})
        .fonte(10, true);
    cab.texto(QStringLiteral("ppLabel82"),
              QStringLiteral("Mês: ") + PadraoRegional::NomeMesLongo(p.mes) + u'/' + QString::number(p.ano),
              {3 * w / 4, y + 8, w / 4, 5})
        .fonte(10, true)
        .alinha(Qt::AlignRight | Qt::AlignVCenter);
    cab.altura(y + 15);

    // each band of days: its head over the students' lines
    const double larguraCodigo = 16, larguraAluno = 85, x0 = larguraCodigo + larguraAluno;
    // The days share what code and name leave of the usable width: a width of 277 would give (277
    // - 101) / 26, about 6.8 mm a cell.
    const double celula = (w - x0) / DiasPorFaixa, alto = 5;
    auto &g = r->grupo(QStringLiteral("faixa"));
    auto &gc = g.cabecalho();
    gc.texto(QStringLiteral("lbCodigo"), QStringLiteral("CÓDIGO"), {0, 2, larguraCodigo, alto}).fonte(8, true);
    gc.texto(QStringLiteral("lbAluno"), QStringLiteral("ALUNO"), {larguraCodigo, 2, larguraAluno, alto}).fonte(8, true);
    auto &d = r->detalhe();
    d.altura(alto);
    d.campo(QStringLiteral("codigo"), QStringLiteral("codigo"), {0, 0, larguraCodigo, alto}).fonte(8);
    d.campo(QStringLiteral("aluno"), QStringLiteral("aluno"), {larguraCodigo, 0, larguraAluno, alto}).fonte(8);
    for (int i = 0; i < DiasPorFaixa; ++i) {
        const QString id = rotuloDia(i);
        // The head reads its labels from the rows of the band, so the same layout serves the first
        // days and the continuation.
        gc.campo(id, id, {x0 + i * celula, 2, celula, alto}).fonte(8, true).alinha(Qt::AlignCenter);
        // "d01" becomes the box id "c01". A box is drawn for each of the 26 positions, including
        // those without a day.
        d.caixa(QStringLiteral("c") + id.mid(1), {x0 + i * celula, 0, celula, alto});
    }
    gc.linha(QStringLiteral("lnCabecalho"), {0, 2 + alto, w, 0});
    r->dados(linhas);
    return r;
}

} // namespace

std::vector<std::unique_ptr<Relatorio>> folhas(const QSqlDatabase &db, const Pedido &pedido, QString *mensagem)
{
    std::vector<std::unique_ptr<Relatorio>> r;
    // Cleared first, so an empty result with an empty message can only mean that no subject was
    // asked for.
    mensagem->clear();
    if (pedido.nomeTurma.isEmpty()) {
        *mensagem = TextosDocumentos::SelecioneTurma;
        return r;
    }
    if (pedido.mes < 1 || pedido.mes > 12) {
        *mensagem = QStringLiteral("Selecione um mês");
        return r;
    }
    QString erro;
    // the class's students of the year, by name
    const QList<QVariantMap> alunos =
        linhas(db,
               QStringLiteral("SELECT taluno.Codigo, taluno.Aluno FROM taluno, tmatricula1 "
                              "WHERE (tmatricula1.Turma = :Tilsar) AND (tmatricula1.Ano = :Tils) "
                              "AND (taluno.Codigo = tmatricula1.Aluno) ORDER BY taluno.Aluno, tmatricula1.Codigo"),
               {{QStringLiteral("Tilsar"), pedido.turma}, {QStringLiteral("Tils"), pedido.ano}}, &erro);
    // Tested before the empty list, so that a failed read is reported with its own message and not
    // as a class without students.
    if (!erro.isEmpty()) {
        *mensagem = erro;
        return r;
    }
    if (alunos.isEmpty()) {
        *mensagem = QStringLiteral("Nenhum aluno matriculado.");
        return r;
    }
    const QList<QVariantMap> daFolha = linhasDaFolha(alunos, diasLetivos(pedido.ano, pedido.mes));
    const ListaImpressa::Escola escola = ListaImpressa::escola(db);
    for (const QString &disciplina : pedido.disciplinas)
        r.push_back(folha(escola, pedido, disciplina, daFolha));
    return r;
}

} // namespace FrequenciaMensal
