#pragma once
#include <QWidget>

class QTextEdit;
class QToolButton;

// A text with its formatting (bold, italic, underline), kept as HTML. A stored text in the old
// rich-text format ("{\rtf...") shows as its plain text, and is written back as HTML once
// changed; a plain text shows as it is. Enter breaks the line; Tab leaves the text.
//
//   auto *conteudo = new TEditorTextoRico(this);
//   conteudo->defineTexto(consulta.FieldByName("Conteudo").AsString());
//   ...
//   if (conteudo->modificado())
//       tabela.FieldByName("Conteudo").setAsString(conteudo->html());
class TEditorTextoRico : public QWidget
{
    Q_OBJECT
public:
    explicit TEditorTextoRico(QWidget *pai = nullptr);

    // Shows a stored text (HTML, old rich text or plain text); not modified afterwards.
    void defineTexto(const QString &armazenado);
    QString html() const;
    QString textoSimples() const;
    bool modificado() const;
    void defineModificado(bool sim);
    void defineSomenteLeitura(bool sim);

    QTextEdit *Texto = nullptr;
    QToolButton *BtNegrito = nullptr, *BtItalico = nullptr, *BtSublinhado = nullptr;

signals:
    void modificou();

private:
    void mostraFormato();
};
