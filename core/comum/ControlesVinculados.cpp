/*
 * Supplies form controls that tidy what the user enters and exchange it as text, plus helpers that
 * name a control and explain a refused value. Line edits correct themselves on textEdited, which
 * setText does not emit, so a correction never triggers itself. The choice controls emit
 * valorMudou when their state changes and escolhido when the user acts, so code can tell a loaded
 * value from a choice. ValorRecusado reads a control's USER property, tests it against the field's
 * type and uses NomeDoCampo to word the message.
 */
#include "ControlesVinculados.h"

#include "Dataset.h"
#include "EditData.h"
#include "Numeros.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaProperty>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace {

// Typed letters reach the edit already in its case, so each key changes the text once.
class FiltroCaixa : public QObject
{
public:
    FiltroCaixa(Caixa caixa, QObject *pai) : QObject(pai), m_caixa(caixa) {}

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        const QString texto = m_caixa == Caixa::Maiuscula ? k->text().toUpper() : k->text().toLower();
        // This also ends the recursion: the converted event sent below passes through this filter
        // again. In upper case, "a" is resent as "A", which now equals its own conversion and goes
        // on to the edit.
        if (texto == k->text())
            return false;
        QKeyEvent convertido(k->type(), k->key(), k->modifiers(), texto, k->isAutoRepeat(), ushort(k->count()));
        QCoreApplication::sendEvent(alvo, &convertido);
        // The original key is swallowed, otherwise the letter would be entered twice.
        return true;
    }

private:
    Caixa m_caixa;
};

} // namespace

QLineEdit *CampoTexto(int tamanho, Caixa caixa)
{
    auto *e = new QLineEdit;
    // Zero or a negative size keeps QLineEdit's own default limit.
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    ForcaCaixa(e, caixa);
    return e;
}

QLineEdit *CampoDecimal(int inteiros, int casas)
{
    auto *e = new QLineEdit;
    ComoDecimal(e, inteiros, casas);
    return e;
}

void ComoDecimal(QLineEdit *e, int inteiros, int casas)
{
    // With 3 and 2 the pattern takes "123", ",5" and "123.45" but not "1234". Both parts may be
    // empty, so a number can be typed or erased key by key. The edit owns the validator.
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,%1}([.,]\\d{0,%2})?").arg(inteiros).arg(casas)), e));
    VirgulaViraPonto(e);
}

void VirgulaViraPonto(QLineEdit *e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](QString t) {
        if (!t.contains(u','))
            return;
        const int p = e->cursorPosition();
        e->setText(t.replace(u',', Numeros::SeparadorDecimal));
        e->setCursorPosition(p);
    });
}

void ForcaCaixa(QLineEdit *edit, Caixa caixa)
{
    if (caixa == Caixa::Livre)
        return;
    edit->installEventFilter(new FiltroCaixa(caixa, edit));
    // what comes in otherwise (pasted text) is turned afterwards
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, caixa](const QString &t) {
        const QString m = caixa == Caixa::Maiuscula ? t.toUpper() : t.toLower();
        if (m != t) {
            const int pos = edit->cursorPosition();
            edit->setText(m);
            edit->setCursorPosition(pos);
        }
    });
}

TCampoLista::TCampoLista(const QStringList &itens, QWidget *pai) : QComboBox(pai)
{
    addItems(itens);
    // Adding items to an empty combo selects the first one. The selection is cleared before the
    // signals are connected, so a new control starts with no choice and reports no change.
    setCurrentIndex(-1);
    connect(this, &QComboBox::currentIndexChanged, this, &TCampoLista::valorMudou);
    connect(this, &QComboBox::activated, this, &TCampoLista::escolhido);
}

TGrupoOpcoes::TGrupoOpcoes(const QString &titulo, const QList<QPair<QString, QString>> &opcoes, QWidget *pai)
    : QGroupBox(titulo, pai), m_grupo(new QButtonGroup(this)), m_grade(new QGridLayout(this))
{
    for (const auto &o : opcoes) {
        auto *r = new QRadioButton(o.first, this);
        // The button's id is its index in m_valores, which Valor and setValor rely on; the id must
        // be taken before the value is appended.
        m_grupo->addButton(r, int(m_valores.size()));
        m_valores << o.second;
        if (!focusProxy())
            setFocusProxy(r);
    }
    defineColunas(0);
    // A change of choice toggles two buttons, the one left and the one entered. Reporting only the
    // checked one gives a single valorMudou; unchecking all of them in setValor gives none.
    connect(m_grupo, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
        if (marcado)
            emit valorMudou();
    });
    connect(m_grupo, &QButtonGroup::buttonClicked, this, &TGrupoOpcoes::escolhido);
}

void TGrupoOpcoes::defineColunas(int colunas)
{
    const QList<QAbstractButton *> botoes = m_grupo->buttons();
    // Zero puts all the buttons in one row. With 2 columns, the button of index 3 goes to row 1,
    // column 1.
    const int n = colunas > 0 ? colunas : qMax(1, int(botoes.size()));
    for (int i = 0; i < botoes.size(); ++i) {
        m_grade->removeWidget(botoes[i]);
        m_grade->addWidget(botoes[i], i / n, i % n);
    }
}

QString TGrupoOpcoes::Valor() const
{
    const int i = m_grupo->checkedId();
    // With nothing checked the id is -1, and the unlisted text kept by setValor is returned, so a
    // value outside the options is not lost when read back.
    return i >= 0 ? m_valores.value(i) : m_outro;
}

void TGrupoOpcoes::setValor(const QString &v)
{
    const int i = int(m_valores.indexOf(v));
    m_outro = i >= 0 ? QString() : v;
    if (i >= 0) {
        m_grupo->button(i)->setChecked(true);
        return;
    }
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while all are cleared and then restored.
    m_grupo->setExclusive(false);
    for (QAbstractButton *b : m_grupo->buttons())
        b->setChecked(false);
    m_grupo->setExclusive(true);
}

TCaixaSN::TCaixaSN(const QString &texto, bool vazioMarcado, QWidget *pai, const QString &marcado,
                   const QString &desmarcado)
    : QCheckBox(texto, pai), m_vazioMarcado(vazioMarcado), m_marcado(marcado), m_desmarcado(desmarcado)
{
    connect(this, &QCheckBox::toggled, this, &TCaixaSN::valorMudou);
    connect(this, &QCheckBox::clicked, this, &TCaixaSN::escolhido);
}

// A mask holding only separators and blanks counts as empty; one letter or digit is enough to
// return the whole text, separators included.
QString TEditMascara::Valor() const
{
    for (const QChar c : text())
        if (c.isLetterOrNumber())
            return text();
    return {};
}

TEditTelefone::TEditTelefone(QWidget *pai) : QLineEdit(pai)
{
    // The 3 extra characters are the two parentheses and the dash that formata adds.
    setMaxLength(kMaxDigitos + 3);
    connect(this, &QLineEdit::textEdited, this, [this](const QString &t) {
        // the digits before the cursor stay before it once the separators are put back
        const int cursor = cursorPosition();
        QString digitos;
        int antes = 0;
        for (int i = 0; i < t.size(); ++i) {
            if (!t.at(i).isDigit())
                continue;
            digitos += t.at(i);
            if (i < cursor)
                ++antes;
        }
        const QString novo = formata(digitos);
        // Walks the new text until it has passed as many digits as stood before the cursor. Typing
        // 4 after "(011" gives "(011)4" with the cursor at 6, past the added parenthesis.
        int pos = 0;
        for (int vistos = 0; pos < novo.size() && vistos < antes; ++pos)
            if (novo.at(pos).isDigit())
                ++vistos;
        if (novo != t)
            setText(novo);
        setCursorPosition(pos);
    });
}

// Separators appear only once a digit follows them, so erasing backwards never gets stuck on one:
// "011" gives "(011", "0112" gives "(011)2" and "01123456789" gives "(011)2345-6789". Digits
// beyond kMaxDigitos are dropped.
QString TEditTelefone::formata(const QString &digitos)
{
    const QString d = digitos.left(kMaxDigitos);
    if (d.isEmpty())
        return {};
    // eight digits after the area code take the dash after four, nine after five
    const int meio = d.size() > 11 ? 5 : 4;
    QString r = u'(' + d.left(3);
    if (d.size() > 3)
        r += u')' + d.mid(3, meio);
    if (d.size() > 3 + meio)
        r += u'-' + d.mid(3 + meio);
    return r;
}

// Looks for a name to show the user: the accessible name first, then the caption of a label in the
// same window, and the object name last.
QString NomeDoCampo(const QWidget *controle)
{
    if (!controle)
        return {};
    if (!controle->accessibleName().trimmed().isEmpty())
        return controle->accessibleName().trimmed();
    const QWidget *janela = controle->window();
    for (const QLabel *l : janela->findChildren<QLabel *>()) {
        const QWidget *b = l->buddy();
        // The buddy may also be a container around the control. "&Nome :" becomes "Nome"; a label
        // left with no text is passed over and the search goes on.
        if (b && (b == controle || b->isAncestorOf(controle))) {
            QString t = l->text();
            t.remove(u'&');
            t = t.trimmed();
            while (t.endsWith(u':'))
                t.chop(1);
            if (!t.trimmed().isEmpty())
                return t.trimmed();
        }
    }
    return controle->objectName();
}

// Returns the message to show, or an empty string when there is no objection. Date edits answer
// for themselves through Recusa.
QString ValorRecusado(const QWidget *controle, QMetaType tipo)
{
    if (!controle)
        return {};
    if (const auto *d = qobject_cast<const TXDBDateEdit *>(controle))
        return d->Recusa();
    const QMetaProperty p = controle->metaObject()->userProperty();
    const QVariant v = p.isValid() ? p.read(controle) : QVariant();
    // Only non-blank text meant for a field of another known type needs the test; blank text is
    // not refused here.
    if (v.metaType().id() != QMetaType::QString || !tipo.isValid() || tipo.id() == QMetaType::QString
        || v.toString().trimmed().isEmpty())
        return {};
    const QVariant convertido = Dataset::converte(v, tipo);
    // The result must have exactly the field's type, so a conversion that yields some other type
    // is refused too.
    if (convertido.isValid() && convertido.metaType() == tipo)
        return {};
    return QStringLiteral("Valor inválido no campo \"%1\": %2.").arg(NomeDoCampo(controle), v.toString().trimmed());
}
