#pragma once
#include "Janela.h"
#include "TextoAtaConselho.h"

#include <QList>
#include <QString>
#include <QStringList>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The class-council minutes of the working year, written as a new word-processor document in
// the user's documents folder at each "Visualizar" and opened with the desktop's application.
// The user edits the title, sub-title, preamble and closing; the window is kept for the run
// (closing only hides it), so what was typed is there at the next opening.
class TF_AtaConselho : public TJanela
{
    Q_OBJECT
public:
    explicit TF_AtaConselho(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());

    // Reads the students, joins the text and writes and opens the document. False, after the
    // message, when the students cannot be read or the file cannot be written.
    bool BitBtn1Click();

    // The file the last press wrote (empty before the first or after a failure).
    const QString &arquivoGravado() const { return m_arquivo; }

    QLineEdit *Edit1 = nullptr;      // "Título"
    QLineEdit *Edit2 = nullptr;      // "Sub-título"
    QPlainTextEdit *Memo1 = nullptr; // "Preâmbulo"
    QPlainTextEdit *Memo2 = nullptr; // "Rodapé"
    QPushButton *BitBtn1 = nullptr;  // "Visualizar"
    QPushButton *BitBtn2 = nullptr;  // "Fechar"

    // What the last press read and made: the students, the lines of the list, the text with its
    // line breaks and the one paragraph written into the document.
    QList<AtaConselho::AlunoConselho> TblAlunos;
    QStringList Memo3;
    QString Memo4;
    QString MemoTexto;

private:
    QString m_arquivo;
};
