/*
 * Date edit with a calendar window of its own. Typed text goes through Normaliza to a fixed
 * dd/MM/yyyy form, julga sorts it into empty, refused or a date, and leaving the edit (sai) stores
 * the outcome in m_data and announces it. The input mask is put on when the focus arrives and
 * taken off after an accepted leave, when the text shows m_data again. The calendar reports back
 * through Escolhida (a day picked) and Fechado (hidden); a picked day enters the text as if typed
 * and is stored on leaving.
 */
#include "EditData.h"
#include "ControlesVinculados.h"
#include "Mensagens.h"
#include "Rotinas.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaMethod>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace {

bool digito(QChar c) { return c >= u'0' && c <= u'9'; }

// What a date text holds of a date: its digits and separators.
QString digitado(const QString &texto)
{
    QString s;
    for (QChar c : texto)
        if (digito(c) || c == PadraoRegional::SeparadorData)
            s += c;
    return s;
}

// Day, month and year as typed (each empty when not typed).
QStringList partes(const QString &texto)
{
    // The added "//" gives at least three parts even for an empty text, so callers may read p[0]
    // to p[2] unchecked; this relies on the separator being "/". "5" gives "5", "", "".
    return QString(digitado(texto) + QStringLiteral("//")).split(PadraoRegional::SeparadorData);
}

// Pictures of the button: a small calendar sheet, or a magnifier for searching.
QIcon glifo(bool pesquisa)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 1));
    if (pesquisa) {
        g.drawEllipse(QRectF(2.5, 2.5, 8, 8));
        g.setPen(QPen(Qt::black, 2));
        g.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    } else {
        g.fillRect(QRect(2, 3, 12, 3), Qt::darkRed);
        g.drawRect(QRectF(1.5, 2.5, 12, 11));
        for (int y = 8; y <= 11; y += 3)
            for (int x = 4; x <= 11; x += 3)
                g.drawPoint(x, y);
    }
    return QIcon(p);
}

// The up-down button of the calendar: the upper half moves forward, the lower half back.
class SetasCalendario : public QWidget
{
public:
    explicit SetasCalendario(TFrmDBDateEdit *cal, QWidget *parent) : QWidget(parent), m_cal(cal)
    {
        setObjectName(QStringLiteral("UpDown1"));
        setFixedSize(15, 20);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter g(this);
        g.fillRect(rect(), palette().button());
        g.setPen(palette().buttonText().color());
        g.setBrush(palette().buttonText());
        const int meio = height() / 2, cx = width() / 2;
        g.drawPolygon(QPolygon({QPoint(cx - 3, meio - 3), QPoint(cx + 3, meio - 3), QPoint(cx, meio - 6)}));
        g.drawPolygon(QPolygon({QPoint(cx - 3, meio + 3), QPoint(cx + 3, meio + 3), QPoint(cx, meio + 6)}));
        g.setBrush(Qt::NoBrush);
        g.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton)
            m_cal->MudaMes(e->position().y() < height() / 2.0 ? 1 : -1, e->modifiers());
    }

private:
    TFrmDBDateEdit *m_cal;
};

} // namespace

// The grid of the calendar: a fixed row of day names over six weeks.
class GradeCalendario : public QWidget
{
public:
    explicit GradeCalendario(TFrmDBDateEdit *cal) : QWidget(cal), m_cal(cal)
    {
        setObjectName(QStringLiteral("Grade"));
        setFixedSize(7 * TFrmDBDateEdit::LarguraCelula, 7 * TFrmDBDateEdit::AlturaCelula);
        setFocusPolicy(Qt::StrongFocus);
        // The calendar sees the grid's mouse events first, so that dragging over the days moves
        // the window too.
        installEventFilter(cal);
    }

    // The day under a point of the grid; invalid on the fixed row.
    QDate diaEm(QPoint p) const
    {
        const int coluna = p.x() / TFrmDBDateEdit::LarguraCelula, linha = p.y() / TFrmDBDateEdit::AlturaCelula;
        if (linha < 1 || linha > 6 || coluna < 0 || coluna > 6)
            return {};
        return m_cal->DiaDaCelula(linha, coluna);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter g(this);
        const QPalette &pal = palette();
        g.fillRect(rect(), pal.base());
        const int w = TFrmDBDateEdit::LarguraCelula, h = TFrmDBDateEdit::AlturaCelula;
        // Qt numbers the days from Monday 1 to Sunday 7; the columns start on Sunday, as
        // PrimeiroDia does.
        const int dias[] = {7, 1, 2, 3, 4, 5, 6};
        for (int c = 0; c < 7; ++c) {
            const QRect r(c * w, 0, w, h);
            g.fillRect(r, pal.highlight());
            g.setPen(pal.highlightedText().color());
            g.drawText(r, Qt::AlignCenter, PadraoRegional::NomeDiaCurto(dias[c]));
        }
        const QDate sel = m_cal->DataSelecionada();
        for (int l = 1; l <= 6; ++l)
            for (int c = 0; c < 7; ++c) {
                const QRect r(c * w, l * h, w, h);
                const QDate d = m_cal->DiaDaCelula(l, c);
                if (d == sel) {
                    g.fillRect(r, pal.highlight());
                    g.setPen(pal.highlightedText().color());
                } else if (d.month() != sel.month()) {
                    // Days of the neighbouring months fill up the six weeks in the disabled
                    // colour.
                    g.setPen(pal.color(QPalette::Disabled, QPalette::Text));
                } else {
                    g.setPen(pal.text().color());
                }
                g.drawText(r, Qt::AlignCenter, QString::number(d.day()));
            }
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        const QDate d = diaEm(e->position().toPoint());
        if (d.isValid())
            m_cal->defineData(d);
    }
    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        const QDate d = diaEm(e->position().toPoint());
        if (e->button() == Qt::LeftButton && d.isValid()) {
            m_cal->defineData(d);
            // Only announced here; the edit that opened the calendar hides it and takes the date.
            emit m_cal->Escolhida(d);
        }
    }

private:
    TFrmDBDateEdit *m_cal;
};

TFrmDBDateEdit::TFrmDBDateEdit(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmDBDateEdit"));
    setFixedSize(Largura, Altura);
    setAutoFillBackground(true);

    m_barra = new QWidget(this);
    m_barra->setObjectName(QStringLiteral("Barra"));
    m_barra->setGeometry(0, 0, Largura, AlturaTitulo);
    m_barra->setAutoFillBackground(true);
    m_barra->installEventFilter(this);
    auto *linha = new QHBoxLayout(m_barra);
    linha->setContentsMargins(3, 2, 3, 2);
    linha->setSpacing(2);
    m_titulo = new QLabel(m_barra);
    m_titulo->setObjectName(QStringLiteral("Titulo"));
    // Presses on the caption text fall through to the bar, whose event filter does the dragging.
    m_titulo->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont negrito = m_titulo->font();
    negrito.setBold(true);
    m_titulo->setFont(negrito);
    auto *fechar = new QToolButton(m_barra);
    fechar->setObjectName(QStringLiteral("BtFechar"));
    fechar->setText(QStringLiteral("×"));
    fechar->setFixedSize(16, 16);
    // A click on the close button must not take the keyboard away from the grid.
    fechar->setFocusPolicy(Qt::NoFocus);
    connect(fechar, &QToolButton::clicked, this, &QWidget::close);
    linha->addWidget(m_titulo, 1);
    linha->addWidget(new SetasCalendario(this, m_barra));
    linha->addWidget(fechar);

    m_grade = new GradeCalendario(this);
    m_grade->move((Largura - m_grade->width()) / 2, AlturaTitulo);
    // Focus given to the window lands on the grid, which handles no keys itself, so they come up
    // to keyPressEvent of this window.
    setFocusProxy(m_grade);
    // Has to come last: defineData writes the title label and repaints the grid, so both must
    // exist.
    defineData(QDate::currentDate());
}

QString TFrmDBDateEdit::Titulo() const
{
    return PadraoRegional::NomeMesLongo(m_data.month()) + u'/' + QString::number(m_data.year());
}

QDate TFrmDBDateEdit::PrimeiroDia() const
{
    const QDate primeiro(m_data.year(), m_data.month(), 1);
    // dayOfWeek() % 7 is the number of days since Sunday, with Sunday itself 0. For May 2024 the
    // 1st is a Wednesday (3), so the grid starts on Sunday 28 April; a month that begins on a
    // Sunday starts with its own 1st.
    return primeiro.addDays(-(primeiro.dayOfWeek() % 7));
}

void TFrmDBDateEdit::defineData(const QDate &data)
{
    // An invalid date becomes today, so the title, the grid and the arrow keys have a real day to
    // work from.
    m_data = data.isValid() ? data : QDate::currentDate();
    atualizaTitulo();
    m_grade->update();
}

void TFrmDBDateEdit::MudaMes(int passo, Qt::KeyboardModifiers modificadores)
{
    // Ctrl is tested first and wins when Shift is held as well: ten years a step, against one year
    // with Shift and one month with neither.
    if (modificadores & Qt::ControlModifier)
        defineData(m_data.addYears(10 * passo));
    else if (modificadores & Qt::ShiftModifier)
        defineData(m_data.addYears(passo));
    else
        defineData(m_data.addMonths(passo));
}

void TFrmDBDateEdit::atualizaTitulo()
{
    m_titulo->setText(Titulo());
    // Caption colours, active or inactive as the window is.
    QPalette p = m_barra->palette();
    const QPalette::ColorGroup grupo = isActiveWindow() ? QPalette::Active : QPalette::Inactive;
    p.setColor(QPalette::Window, palette().color(grupo, QPalette::Highlight));
    p.setColor(QPalette::WindowText, palette().color(grupo, QPalette::HighlightedText));
    m_barra->setPalette(p);
}

void TFrmDBDateEdit::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The window stays open here; closing it is left to whoever receives the signal.
        emit Escolhida(m_data);
        break;
    case Qt::Key_Escape:
        close();
        break;
    // Left and right move a day, up and down a week; past the end of the month the grid turns to
    // the next one, since it is drawn from the selected day.
    case Qt::Key_Left: defineData(m_data.addDays(-1)); break;
    case Qt::Key_Right: defineData(m_data.addDays(1)); break;
    case Qt::Key_Up: defineData(m_data.addDays(-7)); break;
    case Qt::Key_Down: defineData(m_data.addDays(7)); break;
    default:
        QWidget::keyPressEvent(e);
    }
}

void TFrmDBDateEdit::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::ActivationChange) {
        atualizaTitulo();
        // With auto-hide on, a click in another window closes the calendar. The visibility test
        // keeps a calendar already hidden from being closed again.
        if (m_autoHide && isVisible() && !isActiveWindow())
            close();
    }
    QWidget::changeEvent(e);
}

void TFrmDBDateEdit::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    // Sent for close() and hide() alike, so it also follows a picked day, not just a calendar
    // given up.
    emit Fechado();
}

bool TFrmDBDateEdit::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_barra || o == m_grade)
        arrasta(o, e);
    // The event is not consumed: a press on the grid still selects its day while it also starts a
    // possible drag.
    return QWidget::eventFilter(o, e);
}

// Dragging the title or the grid with the left button moves the window.
void TFrmDBDateEdit::arrasta(QObject *, QEvent *e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto *m = static_cast<QMouseEvent *>(e);
        if (m->button() == Qt::LeftButton) {
            // Global coordinates, because positions relative to the widget would shift as the
            // window moves under the pointer.
            m_inicioArrasto = m->globalPosition().toPoint();
            m_posicaoInicial = pos();
            m_arrastando = true;
        }
        break;
    }
    case QEvent::MouseMove: {
        auto *m = static_cast<QMouseEvent *>(e);
        if (m_arrastando && (m->buttons() & Qt::LeftButton)) {
            const QPoint delta = m->globalPosition().toPoint() - m_inicioArrasto;
            // Small movements within a click do not move the window. The distance is measured from
            // the press, not from the last move, so nothing adds up: pressed at (500,300) with the
            // window at (100,100), a pointer at (530,310) puts it at (130,110).
            if (delta.manhattanLength() >= QApplication::startDragDistance())
                move(m_posicaoInicial + delta);
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        m_arrastando = false;
        break;
    default:
        break;
    }
}

TEvBtnDBDateEdit::TEvBtnDBDateEdit(QWidget *parent) : QToolButton(parent)
{
    setObjectName(QStringLiteral("BtCalendario"));
    setCursor(Qt::ArrowCursor);
    // If the button took the focus, clicking it would count as leaving the edit and would judge a
    // half-typed date.
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
}

TXDBDateEdit::TXDBDateEdit(QWidget *parent) : QLineEdit(parent)
{
    m_botao = new TEvBtnDBDateEdit(this);
    m_glifo = glifo(false);
    m_botao->setIcon(m_glifo);
    m_botao->hide();
    connect(m_botao, &QToolButton::clicked, this, &TXDBDateEdit::botaoClicado);
    // textEdited comes from the user's editing and not from setText, so showing the stored date
    // does not mark the text as typed.
    connect(this, &QLineEdit::textEdited, this, [this] { m_alterado = true; });
}

// The calendar is made on first opening, so this may be null, which delete accepts. Deleting it
// here also removes it from the edit's children, so it is not deleted twice.
TXDBDateEdit::~TXDBDateEdit() { delete m_calendario; }

QString TXDBDateEdit::TextoExibido(const QDate &data) const
{
    if (!data.isValid())
        return {};
    return data.toString(m_century ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yy"));
}

QString TXDBDateEdit::Normaliza(const QString &texto, int overCentury, const QDate &hoje)
{
    const QStringList p = partes(texto);
    // "5" becomes "05" and a missing part "00". Valida, Possivel and Completa read day, month and
    // year at positions 0, 3 and 6, so these widths must hold.
    const QString dia = QString(QStringLiteral("00") + p[0]).right(2);
    const QString mes = QString(QStringLiteral("00") + p[1]).right(2);
    QString ano = p[2];
    if (ano.isEmpty())
        ano = QStringLiteral("0000");
    else if (ano.size() < 4) {
        // A short year borrows its leading digits from the current one: in 2025, "24" gives "20" +
        // "24" = 2024 and "5" gives "202" + "5" = 2025. With an overCentury of 50, "75" is above
        // the limit, so the base is 1925 and the year 1975; an overCentury of 0 turns this off.
        int base = hoje.year();
        if (overCentury > 0 && ano.size() <= 2 && ano.toInt() > overCentury)
            base -= 100;
        ano = QString::number(base).rightJustified(4, u'0').left(4 - ano.size()) + ano;
    } else
        ano = ano.right(4);
    return dia + u'/' + mes + u'/' + ano;
}

bool TXDBDateEdit::Vazia(const QString &normalizado)
{
    // Zeros count as nothing typed, so "00/00/0000" is an empty date and not a wrong one.
    for (QChar c : normalizado)
        if (c >= u'1' && c <= u'9')
            return false;
    return true;
}

bool TXDBDateEdit::Valida(const QString &normalizado)
{
    const int d = normalizado.mid(0, 2).toInt(), m = normalizado.mid(3, 2).toInt(), a = normalizado.mid(6, 4).toInt();
    if (d == 0 || m < 1 || m > 12 || a == 0)
        return false;
    // The month is known to be 1 to 12 by now, so the first of the month is a real date. Leap
    // years are covered: 29/02/2024 passes, 29/02/2023 does not.
    return d <= QDate(a, m, 1).daysInMonth();
}

bool TXDBDateEdit::Possivel(const QString &texto, int overCentury, const QDate &hoje)
{
    const QStringList p = partes(texto);
    // Whether a part was typed has to be taken from the raw text: after Normaliza a missing day
    // and a typed "00" look the same, but the first is allowed and the second refused.
    const bool temDia = !p[0].isEmpty(), temMes = !p[1].isEmpty(), temAno = !p[2].isEmpty();
    const QString n = Normaliza(texto, overCentury, hoje);
    const int d = n.mid(0, 2).toInt(), m = n.mid(3, 2).toInt();
    int a = n.mid(6, 4).toInt();
    if ((temDia && d == 0) || (temMes && (m == 0 || m > 12)) || (temAno && a == 0))
        return false;
    if (a == 0)
        a = hoje.year();
    // Parts not typed are taken from today for the day limit: "31" alone is impossible in April,
    // and "30/02" in any year. Without a day there is nothing left to check.
    return !temDia || d <= QDate(a, temMes ? m : hoje.month(), 1).daysInMonth();
}

QDate TXDBDateEdit::Completa(const QString &normalizado, const QDate &hoje)
{
    int d = normalizado.mid(0, 2).toInt(), m = normalizado.mid(3, 2).toInt(), a = normalizado.mid(6, 4).toInt();
    // The parts left at zero come from today: "5" typed in March 2024 gives 05/03/2024.
    if (a == 0)
        a = hoje.year();
    if (m == 0)
        m = hoje.month();
    else if (m > 12)
        m = 12;
    if (d == 0)
        d = hoje.day();
    // Today's day may not exist in the typed month: with just month 02 and year 2023 given on the
    // 31st, the result is 28/02/2023.
    d = std::min(d, QDate(a, m, 1).daysInMonth());
    return QDate(a, m, d);
}

TXDBDateEdit::Resultado TXDBDateEdit::julga(QDate *data) const
{
    const QDate hoje = QDate::currentDate();
    const QString n = Normaliza(text(), m_overCentury, hoje);
    // Tested before Possivel, which would refuse typed zeros; here they clear the date.
    if (Vazia(n)) {
        *data = QDate();
        return Resultado::Vazia;
    }
    // Two ways to be refused: a typed part that cannot be, or an incomplete date when
    // m_assumeDefault is off. *data is not written then, so callers must look at the result first.
    if (!Possivel(text(), m_overCentury, hoje) || (!Valida(n) && !m_assumeDefault))
        return Resultado::Recusada;
    *data = Completa(n, hoje);
    return Resultado::Data;
}

// Typed, or set from outside (assistive technology) to a text that is not the stored date's.
bool TXDBDateEdit::pendente() const
{
    if (m_alterado)
        return true;
    auto digitos = [](const QString &t) {
        QString r;
        for (QChar c : t)
            if (digito(c))
                r += c;
        return r;
    };
    // Only digits are compared, so the bare separators that the mask leaves in an empty edit match
    // the empty text of a null date and are not taken for a change.
    return digitos(text()) != digitos(TextoExibido(m_data));
}

QString TXDBDateEdit::Recusa() const
{
    QDate d;
    // Text that merely shows the stored date is never refused.
    if (!pendente() || julga(&d) != Resultado::Recusada)
        return {};
    return QStringLiteral("Data inválida no campo \"%1\": %2.").arg(NomeDoCampo(this), digitado(text()));
}

QDate TXDBDateEdit::Data() const
{
    if (!pendente())
        return m_data;
    QDate d;
    // Typed text counts before the edit is left, so a caller sees the date that leaving would
    // store; while the text is refused, the stored date stands.
    return julga(&d) == Resultado::Recusada ? m_data : d;
}

void TXDBDateEdit::setData(const QDate &data)
{
    // Typed text is dropped, even when the date given equals the stored one: the text is then
    // shown anew, but no signal goes out.
    m_alterado = false;
    const QDate nova = data.isValid() ? data : QDate();
    if (nova == m_data) {
        mostraGuardada();
        return;
    }
    // the text shows the new date before anyone hears of it, so that Data() gives it
    m_data = nova;
    mostraGuardada();
    emit DataAlterada(m_data);
}

// Stores and announces like setData but leaves the text alone; the caller shows it anew once the
// mask is off.
void TXDBDateEdit::guarda(const QDate &data)
{
    const QDate nova = data.isValid() ? data : QDate();
    if (nova == m_data)
        return;
    m_data = nova;
    emit DataAlterada(m_data);
}

void TXDBDateEdit::mostraGuardada() { setText(TextoExibido(m_data)); }

void TXDBDateEdit::aplicaMascara(bool ativa)
{
    if (ativa)
        // Optional digits: a partial or empty date is acceptable input, completed on leaving.
        setInputMask((m_century ? QStringLiteral("00/00/0000;") : QStringLiteral("00/00/00;")) + m_baseChar);
    else
        setInputMask(QString());
}

// Leaving: write the completed date (or null); false when the date is refused.
bool TXDBDateEdit::sai()
{
    if (pendente()) {
        QDate d;
        if (julga(&d) == Resultado::Recusada) {
            // A connected OnDateError replaces the built-in message and the beep.
            if (isSignalConnected(QMetaMethod::fromSignal(&TXDBDateEdit::OnDateError)))
                emit OnDateError();
            else if (!Possivel(text(), m_overCentury, QDate::currentDate()))
                Mensagens::erro(Recusa(), this);
            else
                QApplication::beep();   // incomplete, where the edit does not complete dates
            selectAll();
            return false;
        }
        m_alterado = false;
        // For an empty text d is null, so clearing the edit stores a null date.
        guarda(d);
    }
    return true;
}

void TXDBDateEdit::focusInEvent(QFocusEvent *e)
{
    // Both are read before the mask goes on, since setting a mask makes the edit refit its text. A
    // pending text, such as one refused earlier, is put back as it was instead of being replaced
    // by the stored date.
    const bool alterado = pendente();
    const QString texto = text();
    aplicaMascara(true);
    if (alterado)
        setText(texto);
    else
        mostraGuardada();
    QLineEdit::focusInEvent(e);
    selectAll();
    // Again after the click that may have given the focus.
    QTimer::singleShot(0, this, [this] {
        // The focus may have moved on by the time the timer fires.
        if (hasFocus())
            selectAll();
    });
}

void TXDBDateEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // Going to the calendar, to a context menu, to another window (a message shown) is not
    // leaving the edit.
    if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason
        || (m_calendario && m_calendario->isVisible()))
        return;
    if (!sai()) {
        // Taken back from the event loop, after the current change of focus has finished. The mask
        // and the refused text stay for the user to correct.
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        });
        return;
    }
    aplicaMascara(false);
    // The completed form replaces what was typed: "5" now reads as the whole date.
    mostraGuardada();
}

void TXDBDateEdit::keyPressEvent(QKeyEvent *e)
{
    const QString t = e->text();
    if (t == QStringLiteral(".")) {
        // "." is accepted as the separator. It goes round through this same function as "/", so it
        // also asks for editing below.
        QKeyEvent barra(QEvent::KeyPress, Qt::Key_Slash, e->modifiers(), QStringLiteral("/"));
        keyPressEvent(&barra);
        return;
    }
    // The letter opens the calendar and never reaches the text; with the button disabled it is
    // simply swallowed.
    if (t == QStringLiteral("C") || t == QStringLiteral("c")) {
        if (EnabledBtn())
            AbreCalendario();
        return;
    }
    if (e->key() == m_clickKey) {
        if (!isReadOnly())
            AbreCalendario();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        // Gives up what was typed; m_data was not touched by the typing, so the old date comes
        // back without a signal.
        m_alterado = false;
        mostraGuardada();
        selectAll();
        e->ignore(); // the window handles Escape too
        return;
    }
    const bool muda = (t.size() == 1 && (digito(t[0]) || t[0] == PadraoRegional::SeparadorData))
        || e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete || e->matches(QKeySequence::Paste)
        || e->matches(QKeySequence::Cut) || (e->key() == Qt::Key_Insert && e->modifiers() == Qt::ShiftModifier);
    // Asked before the base class changes the text, so a listener can act on the request while the
    // old text still stands. Moving the cursor or copying does not ask.
    if (muda && !isReadOnly())
        emit PedeEdicao();
    QLineEdit::keyPressEvent(e);
}

void TXDBDateEdit::resizeEvent(QResizeEvent *e)
{
    QLineEdit::resizeEvent(e);
    posicionaBotao();
}

void TXDBDateEdit::posicionaBotao()
{
    // A square button 2 pixels from the edges: in an edit of 100 by 24 its side is 20, it starts
    // at x 78, and a right margin of 22 keeps the text clear of it.
    const int lado = height() - 4;
    m_botao->setGeometry(width() - lado - 2, 2, lado, lado);
    // isVisibleTo tells whether the button would show with the edit, so the margin is right even
    // before the window is shown; isVisible would still be false then.
    setTextMargins(0, 0, m_botao->isVisibleTo(this) ? lado + 2 : 0, 0);
}

void TXDBDateEdit::setAutoHideCalendar(bool v)
{
    m_autoHide = v;
    // A calendar not opened yet gets the value from AbreCalendario when it is made.
    if (m_calendario)
        m_calendario->setAutoHide(v);
}

void TXDBDateEdit::setCentury(bool v)
{
    m_century = v;
    if (hasFocus())
        aplicaMascara(true);
    // Text being typed is not overwritten with the stored date in the new format.
    if (!m_alterado)
        mostraGuardada();
}

void TXDBDateEdit::setBaseChar(QChar c)
{
    m_baseChar = c;
    if (hasFocus())
        aplicaMascara(true);
}

bool TXDBDateEdit::ShowButton() const { return m_botao->isVisibleTo(this); }

void TXDBDateEdit::setShowButton(bool v)
{
    m_botao->setVisible(v);
    posicionaBotao();
}

bool TXDBDateEdit::EnabledBtn() const { return m_botao->isEnabled(); }
void TXDBDateEdit::setEnabledBtn(bool v) { m_botao->setEnabled(v); }
QString TXDBDateEdit::HintBtn() const { return m_botao->toolTip(); }
void TXDBDateEdit::setHintBtn(const QString &dica) { m_botao->setToolTip(dica); }

void TXDBDateEdit::setGlyph(const QIcon &glifoBotao)
{
    m_glifo = glifoBotao;
    // While the magnifier shows, the new picture is just kept; setPesquisa(false) puts it on the
    // button.
    if (!m_pesquisa)
        m_botao->setIcon(m_glifo);
}

void TXDBDateEdit::setPesquisa(bool v)
{
    m_pesquisa = v;
    m_botao->setIcon(v ? glifo(true) : m_glifo);
}

void TXDBDateEdit::botaoClicado()
{
    // A connected OnBtnClick takes the place of the calendar, as a search window would need.
    if (isSignalConnected(QMetaMethod::fromSignal(&TXDBDateEdit::OnBtnClick)))
        emit OnBtnClick();
    else
        AbreCalendario();
}

void TXDBDateEdit::AbreCalendario()
{
    if (isReadOnly())
        return;
    if (!m_calendario) {
        m_calendario = new TFrmDBDateEdit(this);
        m_calendario->setAutoHide(m_autoHide);
        connect(m_calendario, &TFrmDBDateEdit::Escolhida, this, &TXDBDateEdit::escolhida);
        connect(m_calendario, &TFrmDBDateEdit::Fechado, this, &TXDBDateEdit::calendarioFechado);
    }
    // Data() includes text not stored yet, so the calendar opens on the date being typed; when
    // that is refused it opens on the stored date, and on today if there is none.
    const QDate atual = Data();
    m_calendario->defineData(atual.isValid() ? atual : QDate::currentDate());

    // Under the edit at its left edge; aligned to its right edge or opened above it when
    // it would pass the edge of the desktop.
    const QRect area = screen() ? screen()->availableGeometry() : QRect();
    QPoint p = mapToGlobal(QPoint(-2, height() - 3));
    // An invalid area (no screen known) skips both corrections and leaves the calendar under the
    // edit.
    if (area.isValid() && p.x() + TFrmDBDateEdit::Largura > area.right())
        p.setX(mapToGlobal(QPoint(width(), 0)).x() - TFrmDBDateEdit::Largura);
    if (area.isValid() && p.y() + TFrmDBDateEdit::Altura > area.bottom())
        p.setY(mapToGlobal(QPoint(0, 0)).y() - TFrmDBDateEdit::Altura);
    m_calendario->move(p);
    // Shown before it takes the focus, so that focusOutEvent finds it visible and does not treat
    // the edit as left.
    m_calendario->show();
    m_calendario->raise();
    m_calendario->activateWindow();
    m_calendario->setFocus(Qt::PopupFocusReason);
}

void TXDBDateEdit::escolhida(const QDate &data)
{
    // As with typing, editing is asked for before the text changes.
    emit PedeEdicao();
    // Hiding sends Fechado, but calendarioFechado waits for the event loop, by which time the
    // focus has been asked back for the edit.
    m_calendario->hide();
    setFocus(Qt::OtherFocusReason);
    aplicaMascara(true);
    setText(TextoExibido(data));
    // setText does not raise textEdited, so the mark is set by hand; the date is stored by sai
    // when the edit is left.
    m_alterado = true;
    selectAll();
}

void TXDBDateEdit::calendarioFechado()
{
    // Closed without the edit getting the focus back: the edit has been left.
    QTimer::singleShot(0, this, [this] {
        // Does the leaving that focusOutEvent put off while the calendar was visible. It is
        // skipped if the edit has the focus again or the calendar was reopened; when sai refuses
        // the text, mask and text stay as they are.
        if (!hasFocus() && !(m_calendario && m_calendario->isVisible()) && sai()) {
            aplicaMascara(false);
            mostraGuardada();
        }
    });
}
