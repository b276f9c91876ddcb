#pragma once
#include <QScrollArea>

// Windows on the screen they open on.
class QLabel;

namespace Tela {
// Room a window frame takes around the window (title bar and borders), kept free when a
// window is sized before its frame is known.
inline constexpr int kMolduraAltura = 40;
inline constexpr int kMolduraLargura = 16;

// The size a window opens at: its form's size hint, or its present size when that is
// larger, but never larger than the free area of its screen less the frame. A window
// whose form is taller than the screen then shows its scroll bars (TAreaRolagem).
void ajustaAbertura(QWidget *janela);
// The same now and again as the window first shows, when its controls are laid out as shown
// (a form measured before it shows can come out shorter than it is).
void ajustaAoMostrar(QWidget *janela);
// A window as the program opens it: fitted as above, its grids and lists prepared
// (Grade::preparaTodas), Enter pressing its focused button (Teclas::enterNosBotoes), and a
// button captioned by a sign alone ("<<", "X", "...") named for screen readers by its tooltip,
// its inputs named for screen readers by their labels (NomesAcessiveis).
void preparaJanela(QWidget *janela);
// The free area of the screen the window is on (the primary screen when it has none yet).
QRect areaLivre(const QWidget *janela);
// The caption line at the top of a window: bold, larger than the window's text.
QLabel *titulo(const QString &texto, QWidget *pai);
} // namespace Tela

// A scroll area around a long form: its size hint is the whole form, so a window opens
// showing all of it when the screen has room, and scrolls it when not; its minimum is small,
// so the buttons of the window around it always fit the screen.
class TAreaRolagem : public QScrollArea
{
    Q_OBJECT
public:
    explicit TAreaRolagem(QWidget *conteudo, QWidget *pai = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
