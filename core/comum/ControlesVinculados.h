#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QList>
#include <QPair>

class QButtonGroup;

// Controls that a register binds to a field of its record (through their USER property), and
// the factory of its text fields. The choices (TCampoLista, TGrupoOpcoes, TCaixaSN) tell every
// change of their value (valorMudou) and, apart, a choice the user made (escolhido: a click,
// a key, a pick from the list), which a register writes to the record at once.

// Letter case forced on what is typed into a text field.
enum class Caixa { Livre, Maiuscula, Minuscula };

// Text field of at most tamanho characters (0: no limit), typed in the given case.
QLineEdit *CampoTexto(int tamanho, Caixa caixa = Caixa::Livre);
// Decimal field of at most 'inteiros' digits before the separator and 'casas' after it: a typed
// "," or "." becomes the run's decimal separator ("."); letters and signs are not taken.
QLineEdit *CampoDecimal(int inteiros, int casas);
// Makes an edit such a decimal field.
void ComoDecimal(QLineEdit *edit, int inteiros, int casas);
// A "," typed into the edit becomes the run's decimal separator ("."), the cursor kept; any
// other text is taken as typed.
void VirgulaViraPonto(QLineEdit *edit);
// Turns what the user types into an edit to upper or lower case, keeping the cursor.
void ForcaCaixa(QLineEdit *edit, Caixa caixa);
// The name a message gives a control: its accessible name, else the text of the label whose
// buddy it is (or holds it), without "&" and a final ":"; else its object name.
QString NomeDoCampo(const QWidget *controle);
// Why the value a bound control holds cannot go to its column (of the given type): a date
// edit's impossible date, a text that does not convert to a date or number column. Empty
// when it can. A value put past the control's own input check is caught here.
QString ValorRecusado(const QWidget *controle, QMetaType tipo);

// Fixed drop-down list bound to a text field (a value outside the list shows nothing).
class TCampoLista : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QString Valor READ Valor WRITE setValor NOTIFY valorMudou USER true)
public:
    explicit TCampoLista(const QStringList &itens, QWidget *pai = nullptr);
    QString Valor() const { return currentIndex() < 0 ? QString() : currentText(); }
    void setValor(const QString &v) { setCurrentIndex(findText(v)); }

signals:
    void valorMudou();
    void escolhido();
};

class QGridLayout;

// Group of choices bound to a field: each choice stores its own value ("S", "N"). A stored
// value that is none of them shows no choice and is kept as it is until one is chosen. The
// choices stand in one row, or in the columns given (filled row by row).
class TGrupoOpcoes : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QString Valor READ Valor WRITE setValor NOTIFY valorMudou USER true)
public:
    TGrupoOpcoes(const QString &titulo, const QList<QPair<QString, QString>> &opcoes, QWidget *pai = nullptr);
    QString Valor() const;
    void setValor(const QString &v);
    QButtonGroup *grupo() const { return m_grupo; }
    // The choices in this many columns (0: all in one row).
    void defineColunas(int colunas);

signals:
    void valorMudou();
    void escolhido();

private:
    QButtonGroup *m_grupo;
    QGridLayout *m_grade;
    QStringList m_valores;
    QString m_outro;   // the value shown when it is none of the choices
};

// Check box bound to a yes/no text field: ticked "S", not ticked "N" (or the two values given);
// an empty field shows ticked when vazioMarcado.
class TCaixaSN : public QCheckBox
{
    Q_OBJECT
    Q_PROPERTY(QString Valor READ Valor WRITE setValor NOTIFY valorMudou USER true)
public:
    explicit TCaixaSN(const QString &texto, bool vazioMarcado = false, QWidget *pai = nullptr,
                      const QString &marcado = QStringLiteral("S"), const QString &desmarcado = QStringLiteral("N"));
    QString Valor() const { return isChecked() ? m_marcado : m_desmarcado; }
    void setValor(const QString &v) { setChecked(v.isEmpty() ? m_vazioMarcado : v == m_marcado); }

signals:
    void valorMudou();
    void escolhido();

private:
    bool m_vazioMarcado;
    QString m_marcado, m_desmarcado;
};

// Masked edit whose value is empty while no character was typed (not the bare separators).
class TEditMascara : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString Valor READ Valor WRITE setValor USER true)
public:
    explicit TEditMascara(const QString &mascara, QWidget *pai = nullptr) : QLineEdit(pai) { setInputMask(mascara); }
    QString Valor() const;
    void setValor(const QString &v) { setText(v); }
};

// Phone number typed as "(000)0000-0000" or, for a mobile's nine digits, "(000)00000-0000":
// the separators are put in as the digits are typed (the area code first, the last four after
// the dash). A value read from the table is shown as it is stored until it is edited.
class TEditTelefone : public QLineEdit
{
    Q_OBJECT
public:
    static constexpr int kMaxDigitos = 12;
    explicit TEditTelefone(QWidget *pai = nullptr);
    // The form of a run of digits as typed so far (at most kMaxDigitos are kept).
    static QString formata(const QString &digitos);
};
