/*
 * Builds the common parts of printed lists on a Relatorio: page head, columns, row count and
 * preview. Both nova and novaSemEscola start from comTitulo and add their own items to the page
 * header. Items are found again by their id, which is how rotuloPagina and paginaNoRodape change a
 * list that is already built. The caller then adds columns, summary and rows, and hands the report
 * over to previa.
 */
#include "ListaImpressa.h"
#include "Comando.h"
#include "Dataset.h"
#include "Mensagens.h"

#include <QSqlDatabase>

namespace ListaImpressa {

namespace {

// The start shared by both kinds of list: the title and the line under the column titles. An empty
// nome makes the title the document's name as well.
std::unique_ptr<Relatorio> comTitulo(const QString &titulo, Orientacao orientacao, const QString &nome)
{
    auto r = std::make_unique<Relatorio>(nome.isEmpty() ? titulo : nome);
    // The orientation has to be set before larguraUtil is read, here and in the callers, because
    // the positions follow the page's width.
    r->paisagem(orientacao == Orientacao::Paisagem);
    r->cabecalhoPagina()
        .texto(QStringLiteral("lbTitulo"), titulo, {0, 0, 0, 7})
        .fonte(12, true)
        .alinha(Qt::AlignCenter);
    r->colunas().linha(QStringLiteral("lnColunas"), {0, 5.5, r->larguraUtil(), 0});
    return r;
}

} // namespace

Escola escola(const QSqlDatabase &db, QString *erro)
{
    Escola e;
    // With no row, value(0) gives an empty map, so the texts and pictures below come out empty
    // instead of failing.
    e.linha = linhas(db, QStringLiteral("select * from tempresa order by Codigo limit 1"), {}, erro).value(0);
    const auto texto = [&e](const char *coluna) { return e.linha.value(QLatin1String(coluna)).toString(); };
    e.Empresa = texto("Empresa");
    e.Cabecalho1 = texto("Cabecalho1");
    e.Cabecalho2 = texto("Cabecalho2");
    e.Cabecalho3 = texto("Cabecalho3");
    e.logo = e.linha.value(QStringLiteral("logo")).toByteArray();
    e.logodireita = e.linha.value(QStringLiteral("logodireita")).toByteArray();
    return e;
}

QVariantMap Escola::campos(const QString &prefixo) const
{
    QVariantMap m;
    for (auto it = linha.cbegin(); it != linha.cend(); ++it)
        m.insert(prefixo + it.key(), it.value());
    return m;
}

std::unique_ptr<Relatorio> nova(const QString &titulo, const QSqlDatabase &db, Orientacao orientacao,
                                const QString &nome)
{
    auto r = comTitulo(titulo, orientacao, nome);
    // Copying into the base type keeps the header fields and leaves out linha. No error pointer is
    // passed, so a failed read gives a list with empty header fields.
    Relatorio::Escola e = escola(db);
    // Cleared in the local copy before the report receives it.
    e.Cabecalho3.clear();
    e.logodireita.clear();
    r->escola(e);
    const double w = r->larguraUtil();
    auto &cab = r->cabecalhoPagina();
    cab.hora(QStringLiteral("lbHora"), {0, 8, 15, 5});
    cab.data(QStringLiteral("lbData"), {16, 8, 25, 5});
    // With w = 190 the label spans 158 to 173 and the number 174 to 190, ending at the right
    // margin.
    cab.texto(QStringLiteral("lbPagina"), QStringLiteral("Página:"), {w - 32, 8, 15, 5}).alinha(Qt::AlignRight);
    cab.pagina(QStringLiteral("lbNumPagina"), {w - 16, 8, 16, 5}, QStringLiteral("%1"));
    return r;
}

// Looks only in the page header and the title band, so it has to run before paginaNoRodape, which
// moves the label to the footer. Without an lbPagina item nothing changes.
void rotuloPagina(Relatorio &r, const QString &rotulo)
{
    for (Relatorio::Banda *b : {&r.cabecalhoPagina(), &r.titulo()})
        for (Relatorio::Item &it : b->m_itens)
            if (it.m_id == QLatin1String("lbPagina"))
                it.m_texto = [rotulo](const Relatorio::Ambiente &) { return rotulo; };
}

void paginaNoRodape(Relatorio &r)
{
    auto &cab = r.cabecalhoPagina().m_itens;
    // erase returns the item after the removed one, so the iterator advances only when nothing was
    // moved.
    for (auto it = cab.begin(); it != cab.end();) {
        if (it->m_id == QLatin1String("lbPagina") || it->m_id == QLatin1String("lbNumPagina")) {
            Relatorio::Item &movido = r.rodapePagina().m_itens.emplace_back(std::move(*it));
            // Only the vertical position changes: the items keep their place across the page and
            // their size.
            movido.m_mm.moveTop(0);
            it = cab.erase(it);
        } else {
            ++it;
        }
    }
}

std::unique_ptr<Relatorio> novaSemEscola(const QString &titulo, Orientacao orientacao)
{
    auto r = comTitulo(titulo, orientacao, QString());
    const double w = r->larguraUtil();
    auto &cab = r->cabecalhoPagina();
    cab.pagina(QStringLiteral("lbPagina"), {0, 8, 50, 5});
    cab.data(QStringLiteral("lbData"), {w - 40, 8, 25, 5}).alinha(Qt::AlignRight);
    cab.hora(QStringLiteral("lbHora"), {w - 14, 8, 14, 5}).alinha(Qt::AlignRight);
    return r;
}

double cabecalhoCentrado(Relatorio::Banda &b, const Relatorio::Escola &escola, double w)
{
    return cabecalhoCentrado(b, escola, w,
                             {{QStringLiteral("Cabecalho1"), escola.Cabecalho1},
                              {QStringLiteral("Cabecalho2"), escola.Cabecalho2},
                              {QStringLiteral("Cabecalho3"), escola.Cabecalho3}});
}

double cabecalhoCentrado(Relatorio::Banda &b, const Relatorio::Escola &escola, double w,
                         const QList<std::pair<QString, QString>> &linhas)
{
    if (!escola.logo.isEmpty())
        b.imagem(QStringLiteral("logo"), escola.logo, {0, 0, 30, 20});
    if (!escola.logodireita.isEmpty())
        b.imagem(QStringLiteral("logodireita"), escola.logodireita, {w - 30, 0, 30, 20});
    // The text keeps 35 mm free on both sides even without pictures, so it stays centred on the
    // page. With w = 190 it runs from 35 to 155, and the right logo starts at 160.
    for (qsizetype i = 0; i < linhas.size(); ++i)
        b.texto(linhas[i].first, linhas[i].second, {35, double(i) * 5.0, w - 70, 5})
            .fonte(10, true)
            .alinha(Qt::AlignCenter);
    // Counts the lines only: three lines give 3 * 5 + 2 = 17 mm.
    return double(linhas.size()) * 5.0 + 2;
}

void colunas(Relatorio &r, std::initializer_list<Coluna> colunas)
{
    for (const Coluna &c : colunas)
        r.coluna(QString::fromUtf8(c.titulo), QString::fromUtf8(c.campo), c.largura, c.alinha);
}

void contagem(Relatorio &r, const QString &rotulo, double largura, const QString &idRotulo, const QString &idTotal)
{
    r.sumario().texto(idRotulo, rotulo, {0, 3, largura, 5}).negrito();
    // The number starts where the label ends, so largura must be wide enough for the label's text.
    r.sumario().contagem(idTotal, {largura, 3, 20, 5}).negrito();
}

QPrintPreviewDialog *previa(std::unique_ptr<Relatorio> r, const Dataset &lido, QWidget *pai)
{
    // Both conditions are needed: an open dataset is shown even if it still holds an error text,
    // and a closed one without an error goes on to the preview. On the early return the report is
    // freed with r.
    if (!lido.Active() && !lido.UltimoErro().isEmpty()) {
        Mensagens::erro(lido.UltimoErro(), pai);
        return nullptr;
    }
    return Relatorio::previa(std::move(r), pai);
}

} // namespace ListaImpressa
