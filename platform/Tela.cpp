#include "Tela.h"
#include "Grade.h"
#include "NomesAcessiveis.h"
#include "Teclas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

namespace Tela {

QRect areaLivre(const QWidget *janela)
{
    const QScreen *tela = janela ? janela->screen() : nullptr;
    if (!tela)
        tela = QGuiApplication::primaryScreen();
    return tela ? tela->availableGeometry() : QRect();
}

void ajustaAbertura(QWidget *janela)
{
    if (!janela)
        return;
    const QRect livre = areaLivre(janela);
    if (livre.isEmpty())
        return;
    // the sizes of the controls as the style (the skin) draws them
    janela->ensurePolished();
    const QSize maximo(livre.width() - kMolduraLargura, livre.height() - kMolduraAltura);
    // a size the window set for itself counts; Qt's default size before the first show does not
    const QSize proprio = janela->testAttribute(Qt::WA_Resized) ? janela->size() : QSize();
    const QSize pedido = proprio.expandedTo(janela->sizeHint()).expandedTo(janela->minimumSize());
    const QSize tamanho = pedido.boundedTo(maximo).boundedTo(janela->maximumSize());
    if (tamanho != janela->size())
        janela->resize(tamanho);
}

namespace {
// Fits its window as it first shows (before it reaches the screen).
class AjusteAoMostrar : public QObject
{
public:
    explicit AjusteAoMostrar(QWidget *janela) : QObject(janela) {}

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override
    {
        if (e->type() == QEvent::Show && alvo == parent()) {
            alvo->removeEventFilter(this);
            auto *janela = static_cast<QWidget *>(alvo);
            ajustaAbertura(janela);
            deleteLater();
        }
        return false;
    }
};
} // namespace

void ajustaAoMostrar(QWidget *janela)
{
    ajustaAbertura(janela);
    janela->installEventFilter(new AjusteAoMostrar(janela));
}

void preparaJanela(QWidget *janela)
{
    ajustaAoMostrar(janela);
    Grade::preparaTodas(janela);
    Teclas::enterNosBotoes(janela);
    NomesAcessiveis::nomeia(janela);
    NomesAcessiveis::nomeiaAoMostrar(janela);
    for (QAbstractButton *b : janela->findChildren<QAbstractButton *>()) {
        if (!b->accessibleName().isEmpty() || b->toolTip().isEmpty())
            continue;
        const QString texto = b->text();
        if (std::count_if(texto.cbegin(), texto.cend(), [](QChar c) { return c.isLetter(); }) < 2)
            b->setAccessibleName(b->toolTip());
    }
}

QLabel *titulo(const QString &texto, QWidget *pai)
{
    auto *r = new QLabel(texto, pai);
    QFont f = r->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    r->setFont(f);
    return r;
}

} // namespace Tela

TAreaRolagem::TAreaRolagem(QWidget *conteudo, QWidget *pai) : QScrollArea(pai)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidget(conteudo);
    // the control that gets the focus (Tab, Enter, a click, the program) is scrolled into view
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) {
        if (agora && widget() && widget()->isAncestorOf(agora))
            ensureWidgetVisible(agora);
    });
}

QSize TAreaRolagem::sizeHint() const
{
    // the whole form, and room for a scroll bar should the window be smaller
    const QWidget *w = widget();
    if (!w)
        return QScrollArea::sizeHint();
    const int f = 2 * frameWidth();
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QSize conteudo = w->sizeHint().expandedTo(w->minimumSizeHint());
    return QSize(conteudo.width() + f + barra, conteudo.height() + f);
}

QSize TAreaRolagem::minimumSizeHint() const
{
    const QWidget *w = widget();
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // as wide as the form (a form is not scrolled sideways unless the screen is narrow), a few rows high
    const int largura = w ? w->minimumSizeHint().width() + 2 * frameWidth() + barra : barra * 4;
    return QSize(largura, barra * 5);
}
