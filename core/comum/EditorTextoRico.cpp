/*
 * Puts three checkable format buttons above a QTextEdit and keeps the two in step. A click merges
 * one property into the current character format; when the format at the cursor changes,
 * mostraFormato sets the buttons from it. Stored text enters through defineTexto, which picks the
 * reading by content, and leaves as HTML or plain text. The modified flag lives in the text's
 * document, and both modificado and the modificou signal come from it.
 */
#include "EditorTextoRico.h"

#include "LeitorRtf.h"

#include <QHBoxLayout>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

TEditorTextoRico::TEditorTextoRico(QWidget *pai) : QWidget(pai)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto *barra = new QHBoxLayout;
    auto botao = [this, barra](const QString &texto, const QString &nome, const QString &dica,
                               const QKeySequence &tecla) {
        auto *b = new QToolButton(this);
        b->setText(texto);
        b->setObjectName(nome);
        b->setCheckable(true);
        // Must follow setText, which replaces the button's shortcut with whatever mnemonic the
        // text holds, here none.
        b->setShortcut(tecla);
        b->setToolTip(dica + QStringLiteral(" (") + tecla.toString(QKeySequence::NativeText) + u')');
        b->setAccessibleName(dica);
        // A click leaves the focus, and so the typing position, in the text.
        b->setFocusPolicy(Qt::NoFocus);
        barra->addWidget(b);
        return b;
    };
    BtNegrito = botao(QStringLiteral("N"), QStringLiteral("BtNegrito"), QStringLiteral("Negrito"), QKeySequence::Bold);
    QFont f = BtNegrito->font();
    f.setBold(true);
    BtNegrito->setFont(f);
    BtItalico =
        botao(QStringLiteral("I"), QStringLiteral("BtItalico"), QStringLiteral("Itálico"), QKeySequence::Italic);
    f = BtItalico->font();
    f.setItalic(true);
    BtItalico->setFont(f);
    BtSublinhado = botao(QStringLiteral("S"), QStringLiteral("BtSublinhado"), QStringLiteral("Sublinhado"),
                         QKeySequence::Underline);
    f = BtSublinhado->font();
    f.setUnderline(true);
    BtSublinhado->setFont(f);
    barra->addStretch(1);
    l->addLayout(barra);

    Texto = new QTextEdit(this);
    Texto->setObjectName(QStringLiteral("Texto"));
    Texto->setAcceptRichText(true);
    // the keyboard leaves the text with Tab; Enter breaks the line
    Texto->setTabChangesFocus(true);
    l->addWidget(Texto, 1);
    setFocusProxy(Texto);

    // Uses clicked, not toggled: setChecked in mostraFormato does not emit clicked, so showing a
    // format never applies it again. The format carries only the weight, so merging it keeps
    // italic, underline and the rest.
    connect(BtNegrito, &QToolButton::clicked, this, [this](bool sim) {
        QTextCharFormat c;
        c.setFontWeight(sim ? QFont::Bold : QFont::Normal);
        Texto->mergeCurrentCharFormat(c);
    });
    connect(BtItalico, &QToolButton::clicked, this, [this](bool sim) {
        QTextCharFormat c;
        c.setFontItalic(sim);
        Texto->mergeCurrentCharFormat(c);
    });
    connect(BtSublinhado, &QToolButton::clicked, this, [this](bool sim) {
        QTextCharFormat c;
        c.setFontUnderline(sim);
        Texto->mergeCurrentCharFormat(c);
    });
    connect(Texto, &QTextEdit::currentCharFormatChanged, this, &TEditorTextoRico::mostraFormato);
    // The document signals only when the flag flips, so modificou comes once at the first change
    // and again only after the flag has been cleared.
    connect(Texto->document(), &QTextDocument::modificationChanged, this, [this](bool sim) {
        if (sim)
            emit modificou();
    });
}

void TEditorTextoRico::defineTexto(const QString &armazenado)
{
    if (ehRtf(armazenado))
        Texto->setPlainText(textoDeRtf(armazenado));
    else if (Qt::mightBeRichText(armazenado))
        Texto->setHtml(armazenado);
    else
        Texto->setPlainText(armazenado);
    // Loading is not an edit. An old rich text has already been converted here, so html() differs
    // from the stored value even when untouched; modificado() tells whether to write it back.
    Texto->document()->setModified(false);
    mostraFormato();
}

QString TEditorTextoRico::html() const { return Texto->toHtml(); }
QString TEditorTextoRico::textoSimples() const { return Texto->toPlainText(); }
bool TEditorTextoRico::modificado() const { return Texto->document()->isModified(); }
void TEditorTextoRico::defineModificado(bool sim) { Texto->document()->setModified(sim); }

void TEditorTextoRico::defineSomenteLeitura(bool sim)
{
    Texto->setReadOnly(sim);
    // Read-only stops the user's typing but not mergeCurrentCharFormat, so the buttons must be
    // disabled too.
    for (QToolButton *b : {BtNegrito, BtItalico, BtSublinhado})
        b->setEnabled(!sim);
}

void TEditorTextoRico::mostraFormato()
{
    const QTextCharFormat c = Texto->currentCharFormat();
    // Weights above Bold also show as bold; switching the button off sets Normal.
    BtNegrito->setChecked(c.fontWeight() >= QFont::Bold);
    BtItalico->setChecked(c.fontItalic());
    BtSublinhado->setChecked(c.fontUnderline());
}
