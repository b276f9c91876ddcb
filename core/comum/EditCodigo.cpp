/*
 * Keeps a code filled with zeros on the left: Codigo() works out the filled form from the text,
 * and leaving the edit writes that form back into it.
 */
#include "EditCodigo.h"
#include "Rotinas.h"

namespace {
// QLineEdit's "no limit" is its largest maximum length.
constexpr int semLimite = 32767;
}

TDBZeros::TDBZeros(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { emit CodigoAlterado(Codigo()); });
}

QString TDBZeros::Codigo() const
{
    const QString t = text();
    // Without a real length limit nothing tells how far to fill.
    if (t.isEmpty() || maxLength() <= 0 || maxLength() >= semLimite)
        return t;
    return ZerosEsquerda(t, maxLength());
}

void TDBZeros::setCodigo(const QString &codigo) { setText(codigo); }

void TDBZeros::focusOutEvent(QFocusEvent *e)
{
    const QString preenchido = Codigo();
    if (preenchido != text())
        setText(preenchido);
    QLineEdit::focusOutEvent(e);
}
