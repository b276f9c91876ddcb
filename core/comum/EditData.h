#pragma once
#include <QDate>
#include <QIcon>
#include <QLineEdit>
#include <QToolButton>

class QLabel;
class TFrmDBDateEdit;

// Calendar button at the right end of a date edit.
class TEvBtnDBDateEdit : public QToolButton
{
    Q_OBJECT
public:
    explicit TEvBtnDBDateEdit(QWidget *parent = nullptr);
};

// Date edit bound to a date field, with a drop-down month calendar. It can be empty: an
// empty date is a null QDate, written to the field as NULL. Its value is the Data property
// (the one a QDataWidgetMapper binds); while the user is typing, Data is the date the typed
// text will become on leaving, so a mapper that commits on focus-out gets the completed date.
//
// Typing: "." is the date separator; "C" opens the calendar when the button is enabled, and so
// does the ClickKey (F8) while the edit is not read-only; Escape restores the stored date.
// Leaving: the text is normalised and completed ("5/3" is the 5th of March of the current year);
// a text without any digit 1 to 9 empties the date. An impossible date ("31/02/2021", a day or
// month typed as 0, a month past 12) is refused: the edit keeps the focus and the stored date,
// and says so naming its field (OnDateError, when connected, replaces the message; an
// incomplete date refused without AssumeDefault beeps, as before).
class TXDBDateEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QDate Data READ Data WRITE setData NOTIFY DataAlterada USER true)

public:
    explicit TXDBDateEdit(QWidget *parent = nullptr);
    ~TXDBDateEdit() override;

    QDate Data() const;
    void setData(const QDate &data);

    bool AssumeDefault() const { return m_assumeDefault; }
    void setAssumeDefault(bool v) { m_assumeDefault = v; }
    bool AutoHideCalendar() const { return m_autoHide; }
    void setAutoHideCalendar(bool v);
    bool Century() const { return m_century; }
    void setCentury(bool v);
    int OverCentury() const { return m_overCentury; }
    void setOverCentury(int v) { m_overCentury = v; }
    QChar BaseChar() const { return m_baseChar; }
    void setBaseChar(QChar c);
    bool ShowButton() const;
    void setShowButton(bool v);
    bool EnabledBtn() const;
    void setEnabledBtn(bool v);
    QString HintBtn() const;
    void setHintBtn(const QString &dica);
    // Picture of the button; Pesquisa shows a magnifier instead.
    QIcon Glyph() const { return m_glifo; }
    void setGlyph(const QIcon &glifo);
    bool Pesquisa() const { return m_pesquisa; }
    void setPesquisa(bool v);
    int ClickKey() const { return m_clickKey; }
    void setClickKey(int tecla) { m_clickKey = tecla; }

    // "dd/mm/yyyy", or "dd/mm/yy" without Century; empty for a null date.
    QString TextoExibido(const QDate &data) const;

    // Opens the calendar (nothing when read-only); OnBtnClick, when connected, replaces it
    // for the button.
    void AbreCalendario();
    TFrmDBDateEdit *Calendario() const { return m_calendario; }
    TEvBtnDBDateEdit *Botao() const { return m_botao; }

    // Steps of the leaving algorithm, on a typed text; hoje stands for today's date.
    // Normaliza gives "dd/mm/yyyy" with zeros for the missing parts.
    static QString Normaliza(const QString &texto, int overCentury, const QDate &hoje);
    static bool Vazia(const QString &normalizado);
    static bool Valida(const QString &normalizado);
    // Whether the parts typed can make a date: a day or month typed as 0, a month past 12, a
    // year typed as 0000 or a day past the end of its month (the current month or year when
    // not typed) cannot. Parts not typed are completed.
    static bool Possivel(const QString &texto, int overCentury, const QDate &hoje);
    // The message for the text typed when it is refused; empty when it is accepted.
    QString Recusa() const;
    // Completes an incomplete or impossible date: year 0 the current year, month 0 the current
    // month and above 12 December, day 0 today's day and past the month's end its last day.
    static QDate Completa(const QString &normalizado, const QDate &hoje);

signals:
    void DataAlterada(const QDate &data);
    // The user started changing the date: the dataset of the field should go into edit mode.
    void PedeEdicao();
    void OnBtnClick();
    // A refused date (invalid without AssumeDefault); without a receiver the edit beeps.
    void OnDateError();

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    enum class Resultado { Vazia, Data, Recusada };
    Resultado julga(QDate *data) const;
    bool pendente() const;
    bool sai();
    void mostraGuardada();
    void guarda(const QDate &data);
    void aplicaMascara(bool ativa);
    void botaoClicado();
    void escolhida(const QDate &data);
    void calendarioFechado();
    void posicionaBotao();

    QDate m_data;
    bool m_alterado = false;
    bool m_assumeDefault = true;
    bool m_autoHide = true;
    bool m_century = true;
    int m_overCentury = 0;
    QChar m_baseChar = u'_';
    bool m_pesquisa = false;
    QIcon m_glifo;
    int m_clickKey = Qt::Key_F8;
    TEvBtnDBDateEdit *m_botao = nullptr;
    TFrmDBDateEdit *m_calendario = nullptr;
};

// The drop-down month calendar of TXDBDateEdit: a borderless window, 179 x 131, with a title
// "Março/2023", a close button and an up-down button (one month; Shift one year; Ctrl ten years),
// and a grid of the short day names over 42 days from the Sunday on or before the 1st.
class TFrmDBDateEdit : public QWidget
{
    Q_OBJECT
public:
    explicit TFrmDBDateEdit(QWidget *parent = nullptr);

    QDate DataSelecionada() const { return m_data; }
    void defineData(const QDate &data);
    QString Titulo() const;
    // First day of the grid (the Sunday on or before the 1st of the shown month).
    QDate PrimeiroDia() const;
    // The day in a cell of the grid, row 1 to 6, column 0 (Sunday) to 6.
    QDate DiaDaCelula(int linha, int coluna) const { return PrimeiroDia().addDays((linha - 1) * 7 + coluna); }
    // Moves the shown month up (+1) or down (-1); Shift moves years, Ctrl ten years.
    void MudaMes(int passo, Qt::KeyboardModifiers modificadores);
    void setAutoHide(bool v) { m_autoHide = v; }

    static constexpr int Largura = 179, Altura = 131, LarguraCelula = 25, AlturaCelula = 15, AlturaTitulo = 26;

signals:
    void Escolhida(const QDate &data);
    void Fechado();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void changeEvent(QEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    friend class GradeCalendario;
    void atualizaTitulo();
    void arrasta(QObject *o, QEvent *e);

    QDate m_data;
    bool m_autoHide = true;
    QWidget *m_barra = nullptr;
    QLabel *m_titulo = nullptr;
    QWidget *m_grade = nullptr;
    QPoint m_inicioArrasto;
    QPoint m_posicaoInicial;
    bool m_arrastando = false;
};
