#pragma once
#include "Mensagens.h"

#include <QLineEdit>
#include <QString>
#include <QVariant>
#include <optional>

// How the transcript windows read what is typed.
namespace EntradaHistorico {

// A whole number typed (blanks around it allowed); none for anything else, the empty text too.
inline std::optional<int> inteiro(const QString &texto)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// The whole number typed in an edit; none, after the message and with the focus put in the
// edit, when what it holds is not one.
inline std::optional<int> inteiroOuAvisa(QLineEdit *edit, const QString &mensagem, QWidget *pai)
{
    const std::optional<int> v = inteiro(edit->text());
    if (!v) {
        Mensagens::avisa(mensagem, pai);
        edit->setFocus();
    }
    return v;
}

// A text as a column takes it: NULL when empty.
inline QVariant textoOuNulo(const QString &texto)
{
    return texto.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(texto);
}

} // namespace EntradaHistorico
