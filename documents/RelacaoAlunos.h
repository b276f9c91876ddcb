#pragma once
#include "CategoriasRelacao.h"
#include "Relatorio.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <memory>

// The class list with results of the documents hub: what it reads of the class and the print
// TF_RelacaoAlunos. The rows and counters come from CategoriasRelacao.
namespace RelacaoAlunos {

// The zone choice of the selection panel, in its order.
enum class Zona { Todas, Urbana, Rural };
// The letter of taluno.localizacao for a zone ("U", "R"); empty for every zone.
QString letraZona(Zona zona);
// The line under the year and class: empty, "ALUNOS DA ZONA URBANA" or "ALUNOS DA ZONA RURAL".
QString textoZona(Zona zona);

// The students enrolled in the class in the year, of the zone: Codigo, Aluno and the
// enrolment's Turma and Turma1, by name. A failed read gives no rows and *erro the message.
QList<QVariantMap> alunosDaTurma(const QSqlDatabase &db, const QString &turma, int ano, Zona zona, QString *erro);

// The status rows of the year recorded in the class, of the zone, of the students with an
// enrolment in the year (any class) or, with 'matriculados' false, of those without one: aluno,
// aluno1 (the name), data, ativo; by student, then date. A failed read: no rows, *erro.
QList<QVariantMap> situacoesDaTurma(const QSqlDatabase &db, const QString &turma, int ano, Zona zona, bool matriculados,
                                    QString *erro);

// What the print shows besides the rows.
struct Cabecalho
{
    int ano = 0;
    QString descricaoTurma;
    Zona zona = Zona::Todas;
    bool porCodigo = false; // rows by code, else by name
};

// "ANO: 2023 -  TURMA: 1º ANO A"
QString linhaAnoTurma(int ano, const QString &descricaoTurma);

// The list (A4 portrait, printed also without rows): on its first page the school's name and
// header lines centred between the two logos, "RELAÇÃO DE ALUNOS", the year and class
// [QRLabel2], the zone [QRLabel25]; the columns "ALUNO" (code [Aluno], name [Aluno1]) and
// "RESULTADO" [Resultado]; after the rows the counters with their percentages and captions
// (value ids QRLabel9 ... as in CategoriasRelacao, the active students QRLabel24, the total
// QRLabel13 alone, each caption "cap_" + its value's id); the page number at the foot.
std::unique_ptr<Relatorio> TF_RelacaoAlunos(const CategoriasRelacao::Relacao &relacao, const Cabecalho &cabecalho,
                                            const Relatorio::Escola &escola);

} // namespace RelacaoAlunos
