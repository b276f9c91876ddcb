/*
 * Collects the data of a student sheet and lays it out in millimetres on one report band.
 * DadosFichaAluno or DadosFichaEmBranco fills a DadosFicha, NovaFolhaFicha makes the page, a
 * FolhaFicha writes on it and FechaFolhaFicha ends it. The writing shares the position y: blocks
 * such as titulo, secao and paragrafo move it down, while texto, campo and the boxes leave it, so
 * that they can stand side by side until the caller steps on. An empty map of student values is
 * what makes a form blank.
 */
#include "FolhaFicha.h"

#include "Dataset.h"
#include "ListaImpressa.h"
#include "Numeros.h"
#include "TextosData.h"

#include <QSqlDatabase>

namespace {

const QString kMarca = QStringLiteral("X");

// The school's columns the sheets print.
void leEscola(const QSqlDatabase &db, DadosFicha &d, QString *cidade, QString *estado)
{
    const ListaImpressa::Escola e = ListaImpressa::escola(db);
    d.escola = e;
    d.escola.Cabecalho3.clear(); // the sheets print two header lines and both logos
    d.timbre = e.valor(QStringLiteral("timbre")).toByteArray();
    d.diretor = e.valor(QStringLiteral("Diretor")).toString();
    // Either pointer may be null; the blank form passes none, as its town and state are given by
    // its caller.
    if (cidade)
        *cidade = e.valor(QStringLiteral("Cidade")).toString();
    if (estado)
        *estado = e.valor(QStringLiteral("Estado")).toString();
}

// Columns printed with two decimals.
bool decimal(const QString &coluna)
{
    return coluna == QLatin1String("Peso") || coluna == QLatin1String("Altura") || coluna == QLatin1String("MassaMuscular");
}

} // namespace

QString LinhaDataEscola(const QString &cidade, const QString &estado, const QDate &data)
{
    return cidade + QLatin1Char('/') + estado + QLatin1Char(',') + DataExtenso(data);
}

QString LinhaDataEmBranco(const QString &cidade, const QString &estado)
{
    return cidade + QStringLiteral(" (") + estado + QStringLiteral("), ____/____/____");
}

DadosFicha DadosFichaAluno(Dataset &aluno, const QSqlDatabase &db)
{
    DadosFicha d;
    QString cidade, estado;
    leEscola(db, d, &cidade, &estado);
    d.linhaData = LinhaDataEscola(cidade, estado, QDate::currentDate());
    // With a closed or empty dataset the school's data and the date line are still returned, and
    // the sheet then behaves as a blank form.
    if (!aluno.Active() || aluno.IsEmpty())
        return d;
    for (const QString &campo : aluno.nomesCampos()) {
        const QVariant v = aluno.FieldByName(campo).Value();
        // A column left out of the map reads as empty text in valor, so nulls need no handling
        // when the sheet is written.
        if (v.isNull() || campo == QLatin1String("foto"))
            continue;
        // Date-times lose their time here: 5 March 2024 14:30 becomes 05/03/2024.
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
            d.aluno.insert(campo, v.toDate().toString(QStringLiteral("dd/MM/yyyy")));
        else if (decimal(campo))
            d.aluno.insert(campo, Numeros::formata(v.toDouble(), 2));
        else
            d.aluno.insert(campo, v.toString());
    }
    return d;
}

DadosFicha DadosFichaEmBranco(const QSqlDatabase &db, const QString &cidade, const QString &estado)
{
    DadosFicha d;
    leEscola(db, d, nullptr, nullptr);
    d.linhaData = LinhaDataEmBranco(cidade, estado);
    return d;
}

// ---- the writer --------------------------------------------------------------------------------

std::unique_ptr<Relatorio> NovaFolhaFicha(const QString &nome)
{
    auto r = std::make_unique<Relatorio>(nome);
    // A4 is 210 mm wide, so 10 mm at each side leaves the 190 mm that timbre, cabecalhoEscola and
    // linhasEmBranco count on.
    r->margens(10, 8, 10, 8);
    return r;
}

// The band and the data are held by reference, so the report and the DadosFicha must both outlive
// the writer; a temporary DadosFicha would leave it dangling.
FolhaFicha::FolhaFicha(Relatorio &r, const DadosFicha &d) : m_b(r.titulo()), m_d(d) {}

// Has to come after the last block, because the height is taken from y as it stands at this
// moment.
void FechaFolhaFicha(FolhaFicha &f) { f.banda().altura(f.y); }

QString FolhaFicha::valor(const QString &coluna) const { return m_d.aluno.value(coluna).toString(); }

Relatorio::Item &FolhaFicha::texto(const QString &id, const QString &t, double x, double w, double h, double pontos)
{
    return m_b.texto(id, t, {x, y, w, h}).fonte(pontos);
}

Relatorio::Item &FolhaFicha::campo(const QString &coluna, double x, double w, double h)
{
    // The line is drawn at the foot of the value's box even when the value is empty, which gives a
    // blank form its place to write.
    m_b.linha(QStringLiteral("ln:") + coluna, {x, y + h, w, 0});
    return m_b.texto(coluna, valor(coluna), {x + 0.5, y, w - 0.5, h}).fonte(8, true);
}

void FolhaFicha::par(const QString &rotulo, const QString &coluna, double x, double wRotulo, double wValor)
{
    texto(QStringLiteral("lb") + coluna, rotulo, x, wRotulo);
    campo(coluna, x + wRotulo, wValor);
}

void FolhaFicha::item(const QString &rotulo, const QString &coluna, double x, double w, const QString &id)
{
    // An item without a column needs its own id, since "lb" plus an empty column would be the same
    // for every such item.
    texto(id.isEmpty() ? QStringLiteral("lb") + coluna : id, rotulo, x, w, 3.5, 6.5);
    if (coluna.isEmpty())
        return;
    // campo writes at the current y, so y is lowered by the caption's 3.5 mm and then put back;
    // the next item can then stand on the same line.
    y += 3.5;
    campo(coluna, x, w);
    y -= 3.5;
}

void FolhaFicha::caixa(const QString &coluna, const QString &marcado, const QString &legenda, double x, double w)
{
    // Joining column and value keeps the boxes of one column apart: Sexo with M gives "cx:Sexo=M"
    // for the box, "lb:Sexo=M" for its caption and "Sexo=M" for the mark. The comparison is exact,
    // so case and blanks count.
    caixaMarcada(coluna + QLatin1Char('=') + marcado, legenda, x, w, valor(coluna) == marcado);
}

void FolhaFicha::caixaMarcada(const QString &id, const QString &legenda, double x, double w, bool marcada)
{
    caixaVazia(id, legenda, x, w);
    // a blank form is ticked by hand
    if (marcada && !m_d.aluno.isEmpty())
        m_b.texto(id, kMarca, {x, y + 0.7, 3, 3}).fonte(7, true).alinha(Qt::AlignCenter);
}

void FolhaFicha::caixaVazia(const QString &id, const QString &legenda, double x, double w)
{
    m_b.caixa(QStringLiteral("cx:") + id, {x, y + 0.7, 3, 3});
    // The caption starts after the 3 mm box and a 1 mm gap, so w has to cover the box as well as
    // the text.
    texto(QStringLiteral("lb:") + id, legenda, x + 4, w - 4);
}

void FolhaFicha::caixas(const QString &coluna, std::initializer_list<std::pair<const char *, const char *>> opcoes,
                        double x, double passo)
{
    // The step is also the width of each box with its caption: simNao at x = 100 puts SIM at 100
    // and NÃO at 114, with 14 - 4 = 10 mm for each caption.
    for (const auto &[marcado, legenda] : opcoes) {
        caixa(coluna, QString::fromUtf8(marcado), QString::fromUtf8(legenda), x, passo);
        x += passo;
    }
}

void FolhaFicha::simNao(const QString &coluna, double x) { caixas(coluna, {{"S", "SIM"}, {"N", "NÃO"}}, x, 14); }

void FolhaFicha::titulo(const QString &id, const QString &t, double pontos)
{
    m_b.texto(id, t, {0, y, 0, 7}).fonte(pontos, true).alinha(Qt::AlignCenter);
    y += 8;
}

void FolhaFicha::secao(const QString &id, const QString &t)
{
    m_b.texto(id, t, {0, y, 0, 5}).fonte(8.5, true);
    y += 5.5;
}

void FolhaFicha::paragrafo(const QString &id, const QString &t, double h, double pontos)
{
    // y moves by the h passed in, whatever the length of the text, so h has to be chosen to suit
    // the wording.
    m_b.texto(id, t, {0, y, 0, h}).fonte(pontos).estica().alinha(Qt::AlignLeft | Qt::AlignTop);
    y += h;
}

void FolhaFicha::traco(const QString &id, double x, double w) { m_b.linha(id, {x, y, w, 0}); }

void FolhaFicha::linhasEmBranco(const QString &id, int n, double passo)
{
    for (int i = 0; i < n; ++i) {
        y += passo;
        traco(id + QString::number(i), 0, 190);
    }
    y += 2;
}

void FolhaFicha::linhaData()
{
    m_b.texto(QStringLiteral("lbDataExtenso"), m_d.linhaData, {0, y, 0, 5}).fonte(9).alinha(Qt::AlignRight | Qt::AlignVCenter);
    y += 6;
}

void FolhaFicha::assinatura(const QString &id, const QString &legenda, double x, double w)
{
    // y stays put so that signatures can share a line; the caption reaches 4.5 mm below it, which
    // the caller has to step over.
    m_b.linha(QStringLiteral("ln") + id, {x, y, w, 0});
    m_b.texto(QStringLiteral("lb") + id, legenda, {x, y + 0.5, w, 4}).fonte(7).alinha(Qt::AlignCenter);
}

void FolhaFicha::timbre(double altura)
{
    if (m_d.comTimbre)
        m_b.imagem(QStringLiteral("timbre"), m_d.timbre, {0, y, 190, altura});
    // The height is taken even when the letterhead is hidden, so the rest of the sheet keeps its
    // place either way.
    y += altura;
}

void FolhaFicha::cabecalhoEscola()
{
    m_b.imagem(QStringLiteral("logo"), m_d.escola.logo, {0, y, 20, 20});
    m_b.imagem(QStringLiteral("logodireita"), m_d.escola.logodireita, {170, y, 20, 20});
    // The logos fill 0 to 20 and 170 to 190, so the header text runs from 22 to 168, clear of both
    // by 2 mm.
    m_b.texto(QStringLiteral("Cabecalho1"), m_d.escola.Cabecalho1, {22, y + 4, 146, 5}).fonte(10, true).alinha(Qt::AlignCenter);
    m_b.texto(QStringLiteral("Cabecalho2"), m_d.escola.Cabecalho2, {22, y + 10, 146, 5}).fonte(9).alinha(Qt::AlignCenter);
    y += 22;
}
