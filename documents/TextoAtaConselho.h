#pragma once
// The text of the class-council minutes of a year: the students with council decisions in the
// year, each once with his class of that year; the list of them grouped by class, each class
// headed by its name with the series in words ("sétimo ano b: ") and each student's name in
// title case ("Ana da Silva, "); the one paragraph made of the preamble, that list and the
// closing; and the word-processor document that holds it (title, sub-title, paragraph).
//
//   QString erro;
//   const QList<AtaConselho::AlunoConselho> alunos = AtaConselho::CarregaAlunosConselho(db, 2026, &erro);
//   const QString texto = AtaConselho::TextoUnico(preambulo, AtaConselho::ListaAlunos(alunos), rodape);
//   std::unique_ptr<QTextDocument> doc = AtaConselho::Documento(titulo, subtitulo, texto);

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <memory>

class QTextDocument;

namespace AtaConselho {

// One student of the minutes: code, name (empty when the register has none) and the name of
// his class in the year (empty without enrolment or when the class is not registered).
struct AlunoConselho
{
    QString Aluno;
    QString Aluno1;
    QString turma;
    bool operator==(const AlunoConselho &) const = default;
};

// Every student with a council row in the year, whatever the decision, once each, by code.
// His class is that of his first enrolment of the year. A failed read gives what was read
// (nothing) and, in *erro, the reason.
QList<AlunoConselho> CarregaAlunosConselho(const QSqlDatabase &db, int ano, QString *erro = nullptr);

// The name in lower case with the first letter of the text and every letter after a blank in
// upper case, the particles " da ", " de ", " do ", " das ", " dos ", " e " in lower case:
// "ANA DA SILVA E COSTA" gives "Ana da Silva e Costa".
QString CapitalizaNome(const QString &nome);

// The class name in lower case with the series 6º to 9º in words: "7º ANO B" gives
// "sétimo ano b".
QString SeriePorExtenso(const QString &turma);

// The lines of the list: the students ordered by class name and then by name; at the first
// student of each class its heading (SeriePorExtenso + ": "), then one line per student
// (CapitalizaNome + ", "). A student without class comes first, under ": ".
QStringList ListaAlunos(QList<AlunoConselho> alunos);

// The lines of the three texts, in order, as one paragraph: every line break taken out and
// nothing put in its place (each line ends with its own blank).
QString TextoUnico(const QString &preambulo, const QStringList &lista, const QString &rodape);

// The document: the title in 14 points bold and underlined, the sub-title on its own line in 14
// points bold and italic, then the paragraph in Arial 11 points, regular, justified.
std::unique_ptr<QTextDocument> Documento(const QString &titulo, const QString &subtitulo, const QString &texto);

// Sample texts a school overwrites with its own wording before pressing "Visualizar".
QString TituloPadrao();
// The school's name as its record has it (a sample name when it has none) and its school system.
QString SubtituloPadrao(const QString &escola);
// The preamble: the meeting's time, date and place, who met and why; it ends leading in to
// the list with " - ". Each line ends with a blank.
QString PreambuloPadrao();
// The closing: the end of the meeting and the statement of who wrote the minutes.
QString RodapePadrao();

} // namespace AtaConselho
