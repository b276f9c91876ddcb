#include "Grade.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

namespace {

const char *kMarcaModelo = "sorvanteca_modelo_acompanhado";
const char *kAjustePendente = "sorvanteca_ajuste_pendente";

QString semAtalho(QString texto) { return texto.remove(u'&'); }

// The caption of the place a control sits in: its tab page, its group box, its window.
QString nomeDoLugar(const QWidget *w, const QWidget *janela)
{
    for (const QWidget *p = w; p && p != janela; p = p->parentWidget()) {
        if (auto *g = qobject_cast<const QGroupBox *>(p); g && !g->title().isEmpty())
            return semAtalho(g->title());
        const QWidget *avo = p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr;
        if (auto *abas = qobject_cast<const QTabWidget *>(avo)) {
            const int i = abas->indexOf(const_cast<QWidget *>(p));
            if (i >= 0 && !abas->tabText(i).isEmpty())
                return semAtalho(abas->tabText(i));
        }
    }
    return janela->windowTitle();
}

enum class Ajuste { Medir, Crescer };

void ajusta(QTableView *grade, Ajuste como);

// One pass once the present change is done, however many rows it brought: measuring wins over
// growing when both were asked.
void agenda(QTableView *grade, Ajuste como)
{
    const QVariant pendente = grade->property(kAjustePendente);
    if (pendente.isValid()) {
        if (como == Ajuste::Medir)
            grade->setProperty(kAjustePendente, int(Ajuste::Medir));
        return;
    }
    grade->setProperty(kAjustePendente, int(como));
    QTimer::singleShot(0, grade, [grade] {
        const auto como = Ajuste(grade->property(kAjustePendente).toInt());
        grade->setProperty(kAjustePendente, QVariant());
        ajusta(grade, como);
    });
}

// Fits the columns again as the grid shows and when its visible area changes width.
class AcompanhaLargura : public QObject
{
public:
    static inline const QString kNome = QStringLiteral("sorvanteca_acompanha_largura");
    explicit AcompanhaLargura(QTableView *grade) : QObject(grade), m_grade(grade)
    {
        setObjectName(kNome);
        grade->installEventFilter(this);
        grade->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override
    {
        if (!m_grade)
            return false;
        if (e->type() == QEvent::Show && alvo == m_grade.data()) {
            agenda(m_grade, Ajuste::Medir);
        } else if (e->type() == QEvent::Resize && alvo != m_grade.data()) {
            const int largura = m_grade->viewport()->width();
            if (largura != m_largura) {
                m_largura = largura;
                agenda(m_grade, Ajuste::Medir);
            }
        }
        return false;
    }

private:
    QPointer<QTableView> m_grade;
    int m_largura = -1;
};

// What the rows measured need (the view's own measure; the table keeps it out of reach).
int largura(const QTableView *grade, int c) { return static_cast<const QAbstractItemView *>(grade)->sizeHintForColumn(c); }

// The widest a column grows by itself, never narrower than its title.
int limite(const QHeaderView *h, int c) { return qMax(Grade::kLarguraMaxima, h->sectionSizeHint(c)); }

// A column that may be narrowed below its contents: one whose measured cells are not all numeric.
bool colunaDeTexto(const QTableView *grade, int c)
{
    const QAbstractItemModel *m = grade->model();
    const int linhas = qMin(m->rowCount(), Grade::kLinhasMedidas);
    for (int r = 0; r < linhas; ++r)
        if (!Grade::textoNumerico(m->index(r, c).data().toString()))
            return true;
    return false;
}

// When the columns are wider together than the grid, the text columns give up room, the widest
// first, each down to no less than its title; what still does not fit scrolls.
void cabeNaLargura(QTableView *grade)
{
    if (!grade->isVisible())
        return;
    QHeaderView *h = grade->horizontalHeader();
    struct Coluna
    {
        int c, quer, minimo;
        bool cede, esticada;
    };
    QList<Coluna> colunas;
    int soma = 0;
    const int ultima = h->count() - 1 - [&] {
        int ocultas = 0;
        for (int c = h->count() - 1; c >= 0 && grade->isColumnHidden(c); --c)
            ++ocultas;
        return ocultas;
    }();
    for (int c = 0; c < h->count(); ++c) {
        if (grade->isColumnHidden(c))
            continue;
        const QHeaderView::ResizeMode modo = h->sectionResizeMode(c);
        const bool esticada = modo == QHeaderView::Stretch || (h->stretchLastSection() && c == ultima);
        // a stretched column wants its contents; the others have been sized to theirs
        const int quer = esticada ? qMin(qMax(largura(grade, c), h->sectionSizeHint(c)), limite(h, c))
                                  : h->sectionSize(c);
        const bool cede = (esticada || modo == QHeaderView::Interactive) && colunaDeTexto(grade, c);
        colunas.append({c, quer, cede ? qMin(quer, h->sectionSizeHint(c)) : quer, cede, esticada});
        soma += quer;
    }
    const int largura = grade->viewport()->width();
    if (soma <= largura)
        return;
    // the largest width L every text column may keep so that all fit: min(quer, max(L, minimo))
    auto total = [&](int l) {
        int t = 0;
        for (const Coluna &k : std::as_const(colunas))
            t += k.cede ? qMin(k.quer, qMax(l, k.minimo)) : k.quer;
        return t;
    };
    int baixo = 0, alto = 0;
    for (const Coluna &k : std::as_const(colunas))
        if (k.cede)
            alto = qMax(alto, k.quer);
    while (baixo < alto) {
        const int meio = (baixo + alto + 1) / 2;
        if (total(meio) <= largura)
            baixo = meio;
        else
            alto = meio - 1;
    }
    for (const Coluna &k : std::as_const(colunas))
        if (k.cede && !k.esticada && h->sectionResizeMode(k.c) == QHeaderView::Interactive)
            h->resizeSection(k.c, qMin(k.quer, qMax(baixo, k.minimo)));
}

void ajusta(QTableView *grade, Ajuste como)
{
    QAbstractItemModel *m = grade->model();
    if (!m)
        return;
    QHeaderView *h = grade->horizontalHeader();
    for (int c = 0; c < m->columnCount(); ++c) {
        if (grade->isColumnHidden(c) || h->sectionResizeMode(c) != QHeaderView::Interactive)
            continue;
        // the title and the rows, whichever is wider, up to the limit (never narrower than the title)
        const int antes = h->sectionSize(c);
        if (como == Ajuste::Medir) {
            grade->resizeColumnToContents(c);
            if (h->sectionSize(c) > limite(h, c))
                h->resizeSection(c, limite(h, c));
        } else {
            const int quer = qMin(qMax(largura(grade, c), h->sectionSizeHint(c)), limite(h, c));
            if (quer > antes)
                h->resizeSection(c, quer);
        }
    }
    cabeNaLargura(grade);
}

} // namespace

namespace Grade {

bool textoNumerico(const QString &texto)
{
    bool digito = false;
    for (const QChar ch : texto) {
        if (ch.isDigit())
            digito = true;
        else if (!ch.isSpace() && !QStringView(u".,:/%+-()").contains(ch))
            return false;
    }
    return digito || texto.trimmed().isEmpty();
}

void prepara(QTableView *grade, const QString &nomeAcessivel)
{
    grade->setTabKeyNavigation(false);
    if (!nomeAcessivel.isEmpty())
        grade->setAccessibleName(nomeAcessivel);
    grade->horizontalHeader()->setResizeContentsPrecision(kLinhasMedidas);
    grade->verticalHeader()->setResizeContentsPrecision(kLinhasMedidas);
    acompanhaModelo(grade);
    ajustaColunas(grade);
}

void ajustaColunas(QTableView *grade) { ajusta(grade, Ajuste::Medir); }

void acompanhaModelo(QTableView *grade)
{
    QAbstractItemModel *m = grade->model();
    if (!m)
        return;
    // once per model the grid shows
    if (grade->property(kMarcaModelo).value<QObject *>() == m)
        return;
    if (!grade->findChild<QObject *>(AcompanhaLargura::kNome, Qt::FindDirectChildrenOnly))
        new AcompanhaLargura(grade);
    grade->setProperty(kMarcaModelo, QVariant::fromValue<QObject *>(m));
    // the header as the connection's context: it goes before a model the grid owns, which
    // resets itself as it is destroyed
    QHeaderView *cabecalho = grade->horizontalHeader();
    QObject::connect(m, &QAbstractItemModel::modelReset, cabecalho, [grade, m] {
        if (grade->model() == m)
            ajustaColunas(grade);
    });
    // titles given after the rows are read (a query model names its columns after it runs)
    QObject::connect(m, &QAbstractItemModel::headerDataChanged, cabecalho, [grade, m](Qt::Orientation o) {
        if (o == Qt::Horizontal && grade->model() == m)
            ajustaColunas(grade);
    });
    // rows put in one by one (a list filled row after row), taken out, reordered: measured again
    // once they are all in
    auto medir = [grade, m] {
        if (grade->model() == m)
            agenda(grade, Ajuste::Medir);
    };
    QObject::connect(m, &QAbstractItemModel::rowsInserted, cabecalho, medir);
    QObject::connect(m, &QAbstractItemModel::rowsRemoved, cabecalho, medir);
    QObject::connect(m, &QAbstractItemModel::layoutChanged, cabecalho, medir);
    // a cell changed (a row filled after it was put in, a mark typed): its column may widen
    QObject::connect(m, &QAbstractItemModel::dataChanged, cabecalho, [grade, m] {
        if (grade->model() == m)
            agenda(grade, Ajuste::Crescer);
    });
}

void preparaTodas(QWidget *janela)
{
    for (QAbstractItemView *v : janela->findChildren<QAbstractItemView *>()) {
        // the list of a drop-down box is a window of its own; a grid's headers are part of it
        if (v->window() != janela || qobject_cast<QHeaderView *>(v))
            continue;
        v->setTabKeyNavigation(false);
        if (v->accessibleName().isEmpty())
            v->setAccessibleName(nomeDoLugar(v, janela));
        auto *t = qobject_cast<QTableView *>(v);
        if (!t || !t->model() || t->property(kMarcaModelo).value<QObject *>() == t->model())
            continue;
        t->horizontalHeader()->setResizeContentsPrecision(kLinhasMedidas);
        acompanhaModelo(t);
        ajustaColunas(t);
    }
}

} // namespace Grade
