#pragma once
#include <QList>
#include <QString>
#include <array>

// The rules of the class list with results, without widgets: the ten result categories of the
// selection panel, the counters of the summary with their percentages, and the rows of the
// list (the hub's TblAlunos) as the students of the class, their leaving statuses and the
// categories chosen make them.
namespace CategoriasRelacao {

// The lines of the panel's check list, in its order.
enum Linha {
    Aprovados,
    Reprovados,
    AprovadosConselho,
    FaltaComputarNota,
    Transferidos,
    Suspensos,
    Desistentes,
    Desligados,
    Ativos,
    Falecidos,
    Quantidade
};

struct Categoria
{
    QString linha;     // the line of the check list
    QString resultado; // the year result listed and counted under it
    QString rotulo;    // the id of its value in the summary (empty: not counted)
    QString legenda;   // the caption beside it
};
const std::array<Categoria, Quantidade> &categorias();

// The line whose result text is exactly 'resultado'; -1 for none. "Ativos" has a text that no
// year result takes, so it is never the line of a result.
int linhaDoResultado(const QString &resultado);

// What the summary prints beside "ATIVOS" and "TOTAL DE ALUNOS".
inline const QString LegendaAtivos =
    QStringLiteral("ATIVOS..............................................................................");
inline const QString LegendaTotal =
    QStringLiteral("TOTAL DE ALUNOS...........................................................");

// Ticked lines of the check list (CategoriasSelecionadas).
using Selecao = std::array<bool, Quantidade>;
Selecao todas();

// The counters of the summary: one per line but "Ativos".
class Contadores
{
public:
    // One more under the line of the result; a result of no counted line is counted nowhere.
    void conta(const QString &resultado);
    int quantidade(Linha linha) const { return m_n[linha]; }
    // The nine counters.
    int total() const;
    // Approved, failed, approved by the council, missing marks and suspended.
    int ativos() const;

private:
    std::array<int, Quantidade> m_n{};
};

// "12 (40.00%)": the count and its share of the total with two decimals; a total of 0 gives
// "0 (0.00%)".
QString comPercentual(int quantidade, int total);

// A row of the list.
struct Aluno
{
    QString codigo, nome, resultado;
};

// The rows of the list, one per student, built in the order of the routine: the class's
// students with their results, the leaving statuses read for the class, then the clean-up of
// the leavers whose line is not ticked.
class Relacao
{
public:
    explicit Relacao(const Selecao &selecao = todas()) : m_selecao(selecao) {}

    // A student of the class and his year result: listed when the line of his result is
    // ticked, counted under that line whether listed or not.
    void adicionaAluno(const QString &codigo, const QString &nome, const QString &resultado);
    // The status rows of the class, by student and date: the latest row of each student
    // decides. "E", "T" and "F" put him on the list with the leaving result (his row kept, or a
    // new one); "A" (he came back) and the other letters change nothing. No counter changes.
    struct Situacao
    {
        QString codigo, nome, letra;
    };
    void aplicaSituacoes(const QList<Situacao> &situacoes);
    // Removes the dropped-out, transferred and deceased students whose line is not ticked.
    void limpa();

    // The rows by code, or by name (then code).
    QList<Aluno> ordenada(bool porCodigo) const;
    const Contadores &contadores() const { return m_contadores; }
    const Selecao &selecao() const { return m_selecao; }

private:
    Aluno &linhaDo(const QString &codigo, const QString &nome);

    Selecao m_selecao;
    QList<Aluno> m_alunos;
    Contadores m_contadores;
};

} // namespace CategoriasRelacao
