#pragma once
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>

// The rules of the timetable that need no window and no database: the weekly lesson loads
// (rows of profdisc) as the window keeps them, the lesson palette of a class, the plan of a
// placing run, the typed number of lessons, and the two bulk commands of the load editor.
namespace RegrasQuadro {

// A weekly lesson load: how many lessons a teacher gives a subject in a class and shift.
struct ChaveCarga
{
    QString turma, professor, disciplina, turno;
    bool operator==(const ChaveCarga &) const = default;
};

struct LinhaCarga
{
    QString turma, professor, disciplina;
    std::optional<int> naulas; // empty for rows built from a curriculum until typed
    QString auladupla;         // "S", "N" or empty
    QString turno;             // shift letter
    // the key the row was read under from the database; empty for a row made in the window
    std::optional<ChaveCarga> lida;

    ChaveCarga chave() const { return {turma, professor, disciplina, turno}; }
};

// Rows are kept in the order of class, teacher, subject and shift codes; rows with the same
// four codes keep the order they came in.
bool antes(const LinhaCarga &a, const LinhaCarga &b);
void ordena(QList<LinhaCarga> &linhas);
// Where a row goes in an ordered list (after the rows equal to it).
qsizetype posicaoOrdenada(const QList<LinhaCarga> &linhas, const LinhaCarga &nova);
// The first row with these four codes (exact), or -1.
qsizetype localiza(const QList<LinhaCarga> &linhas, const ChaveCarga &chave);

// --- the lesson palette --------------------------------------------------------------------

inline constexpr int LinhasPaleta = 14;
inline constexpr int BotoesPorLinha = 10;
// Lessons a week has: the most a typed load may hold.
inline constexpr int AulasSemana = 25;

// The rows of the list that fill the palette of a class shown under a shift letter: those
// of that class and letter (exact), in the list's order, the first 14.
QList<qsizetype> linhasDaPaleta(const QList<LinhaCarga> &linhas, const QString &turma, const QString &turno);

// Button k (1..10) of a palette row: shown when the weekly load is at least k, red when at
// least k lessons are placed.
struct BotaoPaleta
{
    bool visivel = false;
    bool vermelho = false;
};
std::array<BotaoPaleta, BotoesPorLinha> botoesPaleta(std::optional<int> naulas, int alocadas);

// --- placing lessons -----------------------------------------------------------------------

// Days off of a teacher, Monday to Friday, from the teacher's five flags ("S": day off).
using Folgas = std::array<bool, 5>;
Folgas folgas(const std::array<QString, 5> &flags);

// What a placing run does with the ticked cells, weekday after weekday: a weekday with ticks
// that the teacher has off is refused once (its day-off message), the cells of the other
// weekdays are tried in cell order.
struct PassoColocacao
{
    int diaDeFolga = 0; // weekday digit 2..6 of a refused weekday; 0 for a cell
    QString celula;
};
QList<PassoColocacao> planeja(const QSet<QString> &marcadas, const Folgas &folgas);

// Whether the weekly load of a row is already placed (no load counts as 0).
bool cargaCompleta(int alocadas, std::optional<int> naulas);

// The number of lessons typed for a row: empty (kept empty), or a whole number from 0 to the
// week's 25 lessons; anything else is refused.
struct CargaDigitada
{
    bool valida = false;
    std::optional<int> naulas;
};
CargaDigitada leCargaDigitada(const QString &texto);

// --- the teacher board, the day-off markers and the shift board ----------------------------

// The teacher board: for each weekday, three shift lines (morning, afternoon, night) of five
// periods; 75 cells in that order (Monday morning periods 1 to 5, Monday afternoon, Monday
// night, Tuesday morning, ...).
inline constexpr int TurnosProfessor = 3;
inline constexpr int CelulasProfessor = 75;
// The shift letters of the teacher board's lines, top to bottom.
const QStringList &turnosDoProfessor();
// Where a lesson goes on the teacher board: -1 for a lesson of a full-day class ("I"), of any
// other letter, or of a cell code outside the week.
int indiceQuadroProfessor(const QString &turno, const QString &celula);

// The cells of a class board that show the day-off marker: those whose lesson's teacher has
// the cell's weekday off. `professores`: the cell code and the teacher code of each cell (a
// free cell has none); `folgas`: the days off of the teachers of the year (a teacher missing
// from it sets no marker).
QSet<QString> celulasEmFolga(const QList<std::pair<QString, QString>> &professores,
                             const QHash<QString, Folgas> &folgas);

// The shift board: the items of the shift choice, morning, afternoon and night, and their letters.
inline constexpr int ItensTurno = 3;
QString letraDoItemTurno(int item);
// "HORÁRIO DE AULAS - TURNO MANHÃ" (or TARDE, NOITE) for a shift letter; the layout's own text,
// "HORÁRIO DE AULAS - TURNO", for any other.
QString tituloQuadroTurno(const QString &letra);
// The teacher's short name: the teacher's short name in the register when it has one, else the
// first 18 characters of the name.
QString nomeCurto(const QString &apelido, const QString &professor);
// A cell of the shift board: abbreviation, "-" and short name, each without surrounding blanks
// ("-" for a free cell).
QString textoCelulaTurno(const QString &abreviatura, const QString &nomeCurto);
// The longest cell text the shift board keeps for its print.
inline constexpr int LarguraCelulaTurno = 25;
// The classes a page of the shift print holds; further classes go on further pages.
inline constexpr int TurmasPorPagina = 9;

// --- the two bulk commands of the load editor ----------------------------------------------

// "Duplicar": the rows of the source class, whatever their shift, copied to the destination
// class under its shift letter, each teacher and subject once (the first in the list's order);
// a row the destination already has in that shift is left as it is. Returns the rows added.
int duplica(QList<LinhaCarga> &linhas, const QString &origem, const QString &destino, const QString &turnoDestino);

// What the choice of the two classes of "Duplicar" allows.
enum class EscolhaDuplicacao { Permitida, MesmaTurma, Incompleta };
EscolhaDuplicacao escolhaDuplicacao(const QString &origem, const QString &destino);

// One subject of a class's curriculum with the teacher assigned to it in the year (the first
// assignment), as "Montar" takes it.
struct DisciplinaDaGrade
{
    QString turma, disciplina, professor;
};
// "Montar": one row per curriculum subject with a teacher, under the class's letter, with no
// number of lessons; a row already there is left as it is. Returns the rows added.
int montaPelaGrade(QList<LinhaCarga> &linhas, const QList<DisciplinaDaGrade> &grade, const QString &turno);

// The shift letter of a class for the editor's commands: its letter in the year's classes, or
// "M" when the class is not among them.
QString turnoOuManha(const std::optional<QString> &turnoDaTurma);

// --- texts ---------------------------------------------------------------------------------

QString mensagemCargaMaxima(const QString &rotuloLinha);
QString mensagemFolga(int dia);
QString mensagemChoque(const QString &nomeTurma);
QString mensagemCargaInvalida();
QString mensagemLinhaIncompleta();
QString mensagemProfessorAusente(const QString &professor);
QString mensagemDisciplinaAusente(const QString &disciplina);
inline constexpr const char *PerguntaLimparQuadro = "Confirma a eliminação do quadro de horários de todas as turmas?";
inline constexpr const char *PerguntaExcluirCarga = "Confirma a eliminação deste registro?";
inline constexpr const char *MensagemMesmaTurma = "Não pode ser a mesma turma matriz e destino!";
inline constexpr const char *MensagemTurmaNaoIdentificada = "Turma não identificada!";

} // namespace RegrasQuadro
