#pragma once
#include "Comando.h"
#include "RegrasPlanos.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

class ConsultaSql;
class RestricaoProfessor;

// The statements of the planning windows, every value bound.
namespace DadosPlanos {

// A statement built for a list of a window, and its values by name (":ano" -> 2026).
struct Instrucao
{
    QString sql;
    Valores valores;
};
// Puts a statement into a query of a window (closed first); its parameters get the values.
void prepara(ConsultaSql &q, const Instrucao &c);

// The table of a kind of plan.
QString tabela(TipoPlano tipo);

// The filter boxes of a plan list. A box holds a value when its key is a code above 0.
struct FiltroPlanos
{
    TipoPlano tipo = TipoPlano::Anual;
    int ano = 0;                  // the working year (annual and bimonthly plans)
    QVariant serie, disciplina, professor;
    int bimestre = 0;             // bimonthly plans: 1 to 4; 0 every bimester
    QDate de, ate;                // lesson plans: start dates from / up to (an empty date: no bound)
};
// The columns of a plan that find it and show it in a list (colunasLista: the key, year, bimester,
// series, subject, teacher, theme; for lesson plans the duration and dates), for the rows of
// plan table 'p'.
QString colunasLista(TipoPlano tipo);
// The plan list: those columns of the plans of the filter and, beside the codes, the names
// d_disciplina, d_serie, d_tema and d_professor (and d_componente for lesson plans), read in the
// same statement (each register joined on its key; a name is empty when the register has no such
// row); a teacher user lists only the linked teacher's plans. Ordered by theme id (lesson plans:
// by start date), then by id.
Instrucao FiltraPlanos(const FiltroPlanos &f, const RestricaoProfessor &restricao);
// The plans that the plan query prints: every column of each plan of the filter with the same
// names; lesson plans whose whole period lies within f.de and f.ate (an empty date is no bound);
// bimonthly plans also with objeto_anual, the objects of the annual plan of the same year,
// series, teacher, subject and theme (the first one stored). Ordered as FiltraPlanos.
Instrucao ConsultaPlanos(const FiltroPlanos &f, const RestricaoProfessor &restricao);

// The lists of the plan boxes: series by name; subjects by name (for a teacher user, those
// assigned to the teacher in the year); teachers by name (for a teacher user, the teacher).
Instrucao ListaSeries();
Instrucao ListaDisciplinas(const RestricaoProfessor &restricao);
Instrucao ListaProfessores(const RestricaoProfessor &restricao);
// Opens the three box lists into the window's queries, for the working year's user.
void abreListasDasCaixas(ConsultaSql &series, ConsultaSql &disciplinas, ConsultaSql &professores);

// The themes offered to a plan, by name. PorPartes: a condition for the series and for the
// subject only when their box holds a value, and for the text unless it begins with a blank.
// TodasAsCondicoes: series, subject and text always compared (an empty box matches no theme).
enum class FormaTemas { PorPartes, TodasAsCondicoes };
Instrucao ListaTemas(FormaTemas forma, const QVariant &serie, const QVariant &disciplina, const QString &texto);

// The specific competences of the knowledge area of a subject, in key order (a subject with no
// area, or no subject, gives the area 0).
struct Competencia
{
    qint64 id = 0;
    QString texto;
};
QList<Competencia> Competencias(const QSqlDatabase &db, const QString &disciplina, QString *erro = nullptr);

// The five values that match plans of one another.
struct ChavePlano
{
    QVariant ano, serie, professor, disciplina, tema;
};
// The objects of knowledge of the annual plan of the same key (the first one stored when several
// match); nullopt when none matches or the statement failed (*erro).
std::optional<QString> ObjetoDoAnual(const QSqlDatabase &db, const ChavePlano &chave, QString *erro = nullptr);
// The skills of the bimonthly plan of the same key and bimester (bimestre 0: of any bimester; the
// first one stored when several match); nullopt when none matches or the statement failed (*erro).
std::optional<QString> HabilidadesDoBimestre(const QSqlDatabase &db, const ChavePlano &chave, int bimestre,
                                             QString *erro = nullptr);

// The teacher a stored plan holds (nullopt when no plan has the id); false when the statement
// failed (*erro).
bool ProfessorGuardado(const QSqlDatabase &db, TipoPlano tipo, const QVariant &id, std::optional<QString> &professor,
                       QString *erro = nullptr);

// The reference lists a lesson plan chooses from, each a register of names.
enum class ListaReferencia { Recursos, Metodologias, Avaliacoes, Competencias };
// The register's rows in the order its choosing list shows them (by name, then key).
QList<Competencia> ItensReferencia(const QSqlDatabase &db, ListaReferencia lista, QString *erro = nullptr);
// The names of the items of these keys, by key (a key with no item is missing); one statement.
QHash<qint64, QString> NomesPorChave(const QSqlDatabase &db, ListaReferencia lista, const QList<qint64> &ids,
                                     QString *erro = nullptr);
// The names of the items of a stored id list (ListaIds), in stored order; a key whose item is no
// longer there is skipped. One statement, whatever the length of the list.
QStringList NomesDaLista(const QSqlDatabase &db, ListaReferencia lista, const QVariant &guardado,
                         QString *erro = nullptr);
// The names as the lesson plan shows and prints them: joined by "; ", nothing after the last.
QString NomesJuntos(const QStringList &nomes);

} // namespace DadosPlanos
