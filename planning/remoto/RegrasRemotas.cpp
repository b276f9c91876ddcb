/*
 * Computes week lists, participation counts, percentages and questionnaire ticks from the
 * arguments alone, so no call depends on an earlier one. A week list moves the start date to a
 * Monday, numbers each week and writes it as a fixed-width text, which datasDoItem later cuts by
 * position. The counts need thresholds in which the sporadic limit lies one below the active one,
 * as limiaresEntregas gives them.
 */
#include "RegrasRemotas.h"

#include "Numeros.h"

#include <QSet>

namespace RegrasRemotas {

QDate segundaAPartirDe(const QDate &data)
{
    if (!data.isValid())
        return {};
    // Qt numbers the days from 1 (Monday) to 7 (Sunday). A Wednesday moves (8 - 3) % 7 = 5 days
    // on; a Monday gives 7 % 7 = 0 and stays.
    return data.addDays((8 - data.dayOfWeek()) % 7);
}

QDate segundaDaSemana(const QDate &data)
{
    if (!data.isValid())
        return {};
    return data.addDays(1 - data.dayOfWeek());
}

// With a start on a Wednesday, the Monday of that week gives 0 / 7 + 1 = 1, the next one 2 and the
// one before 0. The date passed must be a Monday for this to hold.
int numeroSemana(const QDate &segunda, const QDate &inicioDistribuicao)
{
    if (!inicioDistribuicao.isValid())
        return segunda.weekNumber();
    // whole weeks between two Mondays: the division is exact, before the start as well
    return int(segundaDaSemana(inicioDistribuicao).daysTo(segunda) / 7) + 1;
}

QString itemSemana(const QDate &segunda, int numero)
{
    // A date takes ten characters and the separator three, so the second date begins at index 13,
    // where datasDoItem cuts. The two must change together.
    return segunda.toString(FormatoData) + QStringLiteral(" a ") + segunda.addDays(5).toString(FormatoData)
           + QStringLiteral(" (") + QString::number(numero) + u')';
}

QStringList semanas(const QDate &inicio, const QDate &inicioDistribuicao)
{
    QStringList r;
    QDate segunda = segundaAPartirDe(inicio);
    if (!segunda.isValid())
        return r;
    for (int i = 0; i < SemanasDaLista; ++i, segunda = segunda.addDays(7))
        r << itemSemana(segunda, numeroSemana(segunda, inicioDistribuicao));
    return r;
}

std::pair<QDate, QDate> datasDoItem(const QString &item)
{
    return {QDate::fromString(item.mid(0, 10), FormatoData), QDate::fromString(item.mid(13, 10), FormatoData)};
}

std::optional<Limiares> limiaresEntregas(int entregas, QString *mensagem)
{
    QString m;
    if (entregas > 5)
        m = QStringLiteral("Número de semanas tem que ser menor do que 5");
    else if (entregas < 1)
        m = QStringLiteral("Número de semanas tem que ser maior que 1");
    if (!m.isEmpty()) {
        if (mensagem)
            *mensagem = m;
        return std::nullopt;
    }
    // 5 deliveries give 3 and 2, 4 give 2 and 1. 1 gives 1 and 0, and then nobody is sporadic,
    // since conta asks for more than 0 deliveries.
    const int ativo = (entregas + 1) / 2;
    return Limiares{ativo, ativo - 1};
}

qint64 percentualCentesimos(qint64 qtde, qint64 total)
{
    if (total <= 0)
        return 0;
    const qint64 n = qtde * 10000;
    qint64 q = n / total;
    const qint64 resto = n % total;
    // Integer arithmetic keeps the halves exact. 1 of 32 is 312.5 and stays at the even 312; 3 of
    // 32 is 937.5 and rises from the odd 937 to 938.
    if (2 * resto > total || (2 * resto == total && q % 2 != 0))
        ++q;
    return q;
}

QString textoPercentual(qint64 qtde, qint64 total)
{
    return Numeros::textoCentesimos(percentualCentesimos(qtde, total), 2, false);
}

bool poucoApoio(const QString &semapoio) { return semapoio == u"A" || semapoio == u"N" || semapoio == u"P"; }

Contagem conta(const QList<Matricula> &matriculas, const Limiares &limiares, const QDate &fim, int ano)
{
    Contagem c;
    const QDate inicioAno(ano, 1, 1);
    const QDate minimo(1900, 1, 1);
    QSet<QString> vistos;
    for (const Matricula &m : matriculas) {
        ++c.matriculados;
        if (m.entregas == 0)
            ++c.semEntrega;
        // Further enrolments of a student add only to the two row counts above; the first row met
        // decides the rest.
        if (vistos.contains(m.aluno))
            continue;
        vistos.insert(m.aluno);
        if (m.entregas > 0) {
            if (m.entregas >= limiares.ativo)
                ++c.ativos;
            if (m.entregas <= limiares.esporadico)
                ++c.esporadicos;
        }
        // A student missing from the register has already been counted by deliveries, but has no
        // register data for the counts below.
        if (!m.temAluno)
            continue;
        const QDate &d = m.datamatricula;
        // Only students whose current class is of the year are tested, and an invalid `fim` lifts
        // the upper limit.
        if (m.turmaAtualDoAno && (!d.isValid() || d < minimo || d < inicioAno || (fim.isValid() && d > fim)))
            ++c.foraDoAno;
        if (m.tipointernet == u"C" || m.tipointernet == u"W")
            ++c.bandaLarga;
        else if (m.tipointernet == u"D")
            ++c.dadosMoveis;
        else if (m.tipointernet == u"N")
            ++c.semInternet;
        if (poucoApoio(m.semapoio))
            ++c.poucoApoio;
    }
    return c;
}

MarcasQuestionario marcasQuestionario(const QString &teccomputador, const QString &tipointernet,
                                      const QString &teccelular)
{
    MarcasQuestionario m;
    m.computadorSim = teccomputador == u"S";
    m.computadorNao = teccomputador == u"N";
    m.cabo = tipointernet == u"C";
    m.wifi = tipointernet == u"W";
    m.dados = tipointernet == u"D";
    m.nenhuma = tipointernet == u"N";
    m.internetSim = m.cabo || m.wifi || m.dados;
    m.internetNao = m.nenhuma;
    m.celularSim = teccelular == u"S";
    m.celularNao = teccelular == u"N";
    return m;
}

} // namespace RegrasRemotas
