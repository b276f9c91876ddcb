#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// How a transcript row (thistorico1) is filed: its series or stage code and the column group
// that code fills. Pure rules, shared by the year builder, the editor and the print.
//
// Codes: "000001" .. "000009" for series or year k = 1..9, whose marks go to Serie{k}, AD{k},
// F{k}, CH{k} and C{k}; "000014" .. "000018" for adult-education stage s = 1..5 (code 13 + s),
// whose marks go to EJA{s}, ADE{s}, FE{s}, CHE{s} and CE{s}. Any other code fills no group.
// One code "00000k" files both the k-th "série" of the eight-year system and the k-th "ano" of
// the nine-year one: C{k} tells them apart (8 or 9).
namespace SeriesHistorico {

inline constexpr int NumeroSeries = 9;
inline constexpr int NumeroEtapas = 5;
inline constexpr int OitoAnos = 8;   // C{k} of a "série"
inline constexpr int NoveAnos = 9;   // C{k} of an "ano"

// "00000" + k (k = 1..9); empty outside.
QString codigoSerie(int k);
// "0000" + (13 + s) (s = 1..5); empty outside.
QString codigoEtapa(int s);
// The code the year builder files a series under: the first character of the series name,
// padded on the left with "0" to six characters ("6º ANO" -> "000006", "" -> "000000").
QString codigoDoNomeSerie(const QString &nomeSerie);
// "I" .. "V".
QString romano(int s);

// One column group of a transcript row.
struct Grupo
{
    bool etapa = false;   // adult-education stage (else series/year)
    int indice = 0;       // k = 1..9, or s = 1..5

    QString nota() const;      // Serie{k} / EJA{s}
    QString aulas() const;     // AD{k} / ADE{s}
    QString faltas() const;    // F{k} / FE{s}
    QString horas() const;     // CH{k} / CHE{s}
    QString sistema() const;   // C{k} / CE{s}
    // Mark, lessons, absences and hours: the columns the editor shows and edits, in that order.
    QStringList colunas() const { return {nota(), aulas(), faltas(), horas()}; }
    bool operator==(const Grupo &) const = default;
};
Grupo grupoSerie(int k);
Grupo grupoEtapa(int s);
// The group a code fills; none for a code outside the fourteen.
std::optional<Grupo> grupoDoCodigo(const QString &codigo);

// The editor's three modes and their position lists.
enum class Modo { Serie, Ano, Eja };
QString rotulo(Modo modo);           // "Série", "Ano", "EJA"
QString tipoEnsino(Modo modo);       // "F" (regular course) or "E" (adult education)
QStringList itensLista(Modo modo);   // "1ª".."8ª", "1º".."9º", "I".."V"

// What a position of a mode's list edits.
struct Visao
{
    Modo modo = Modo::Serie;
    QString codigo;                // series or stage code
    Grupo grupo;
    QString titulo;                // "Editando 6ª Série", "Editando 6º Ano", "Editando EJA EST III"
    std::optional<int> sistema;    // C{k} the view asks for (8 or 9); none for a stage
    QString modalidade;            // what a subject added here stores: "S", "A" or "E"
    int sistemaGravado = 0;        // C{k} / CE{s} written by an added subject: 8, 9 or 0
    bool aulasEFaltas = false;     // an added subject writes lessons and absences (k >= 5, stages)
};
// None for a position outside the list (0-based).
std::optional<Visao> visao(Modo modo, int posicao);

// The editor's grid: 57 columns. 0 Disciplina1; 1..27 the series groups, three columns each
// (Serie{k}, AD{k}, F{k} in 3k-2 .. 3k); 28..42 the stage groups (EJA{s}, ADE{s}, FE{s}); 43..51
// CH1..CH9; 52..56 CHE1..CHE5.
QStringList colunasGrade();
// The columns shown for a group: the subject and the group's mark, lessons, absences, hours.
QList<int> colunasVisiveis(const Grupo &grupo);
// The columns shown before a view is chosen: the subject and the ninth series.
QList<int> colunasIniciais();

// A mark written as the transcript stores it: one decimal, "." before it, "," between
// thousands ("###,###,##0.0"); hundredths rounded half away from zero. No mark prints 0.0.
QString textoNota(std::optional<qint64> centesimos);

} // namespace SeriesHistorico
