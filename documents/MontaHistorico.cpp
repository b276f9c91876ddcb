/*
 * Rebuilds a student's results of one year from the grade rows and carries them into the
 * transcript. Each grade row becomes a Construida through constroi; its map goes into the result
 * table, and its average, hours and absences then go into a transcript row. MontaAnoHistorico
 * keeps this order: read-only test, clean-up, transaction, result rows, transcript rows, commit.
 * Database errors come back as text, which falha turns into the returned value.
 */
#include "MontaHistorico.h"

#include "CalculoNotas.h"
#include "DadosHistorico.h"
#include "DadosNotas.h"
#include "Dataset.h"
#include "SeriesHistorico.h"
#include "Transacao.h"

#include <QSet>

namespace {

using SeriesHistorico::Grupo;

// Starts from a fresh value, so linhas is 0 in a failed result even when rows had been written
// before the failure.
MontagemHistorico falha(const QString &erro)
{
    MontagemHistorico m;
    m.ok = false;
    m.erro = erro;
    return m;
}

// Null stays null instead of turning into an empty string; other values become text of at most
// largura characters.
QVariant corta(const QVariant &v, int largura) { return v.isNull() ? QVariant() : QVariant(v.toString().left(largura)); }

QVariant real(const std::optional<int> &centesimos)
{
    return centesimos ? QVariant(CalculoNotas::real(*centesimos)) : QVariant(QMetaType::fromType<double>());
}

// Comparison form of a code: " 5a " and "5A" both give "5A". Keys stored and keys looked up both
// have to pass through it, or equal codes would miss each other.
QString chave(const QString &s) { return s.trimmed().toUpper(); }

// A result row of the year built from a grade row, and what the transcript takes of it.
struct Construida
{
    QVariantMap resultado;                // columns of tresultado
    QVariant nome;                        // the student's name as the grade row copies it
    std::optional<int> mediaFinal;        // hundredths
    int horasAnual = 0, faltas = 0;
};

Construida constroi(const QVariantMap &nota, const DadosNotas::ConsultasLote &consultas, const ParametrosNotas &ano)
{
    // This look-up ignores the case of column names, whereas the nota.value calls below need the
    // exact spelling of the key. A column that is not in the row reads as an empty value.
    const LinhaNota linha = LinhaNota::le([&](const QString &coluna) {
        for (auto it = nota.cbegin(); it != nota.cend(); ++it)
            if (it.key().compare(coluna, Qt::CaseInsensitive) == 0)
                return it.value();
        return QVariant();
    });
    const CamposNota campos = CalculoNotas::entrada(
        linha, consultas.para(nota.value(QStringLiteral("Aluno")), nota.value(QStringLiteral("Ano")),
                              nota.value(QStringLiteral("Diciplina"))),
        ano);
    const std::optional<int> mediaParcial =
        campos.calculado ? std::optional<int>(campos.mediaParcial) : std::nullopt;
    // a final exam, once typed, is the final average; an empty or zero final average falls
    // back to the partial average
    std::optional<int> mediaFinal = campos.calculado ? std::optional<int>(campos.mediaFinal) : std::nullopt;
    // The typed exam replaces the calculated average first, and only then is zero tested. With a
    // partial average of 580 and a calculated final of 540, an exam of 620 gives 620, while an
    // exam of 0 gives 580.
    if (linha.provaFinal)
        mediaFinal = linha.provaFinal;
    if (!mediaFinal || *mediaFinal <= 0)
        mediaFinal = mediaParcial;

    Construida c;
    c.mediaFinal = mediaFinal;
    // Kept uncut, since the result row takes 40 characters of the name and the transcript row
    // takes 50.
    c.nome = nota.value(QStringLiteral("Aluno1"));
    QVariantMap &r = c.resultado;
    r[QStringLiteral("Ano")] = nota.value(QStringLiteral("Ano"));
    r[QStringLiteral("Aluno")] = nota.value(QStringLiteral("Aluno"));
    r[QStringLiteral("Aluno1")] = corta(nota.value(QStringLiteral("Aluno1")), 40);
    r[QStringLiteral("Turma")] = nota.value(QStringLiteral("Turma"));
    r[QStringLiteral("Turma1")] = corta(nota.value(QStringLiteral("Turma1")), 35);
    r[QStringLiteral("Serie")] = corta(nota.value(QStringLiteral("Serie")), 6);
    r[QStringLiteral("Grau")] = nota.value(QStringLiteral("Grau"));
    r[QStringLiteral("Disciplina")] = nota.value(QStringLiteral("Diciplina"));
    r[QStringLiteral("Disciplina1")] = nota.value(QStringLiteral("Diciplina1"));
    // Units 1 to 5 sit at indexes 0 to 4. CH and F are copied as the grade row has them, while the
    // yearly sums use the numbers already read into linha.
    for (int i = 0; i < 5; ++i) {
        const QString k = QString::number(i + 1);
        r[QStringLiteral("Nota") + k] = real(linha.nota[i]);
        r[QStringLiteral("CH") + k] = nota.value(QStringLiteral("CH") + k);
        r[QStringLiteral("F") + k] = nota.value(QStringLiteral("F") + k);
        c.horasAnual += linha.ch[i];
        c.faltas += linha.f[i];
    }
    r[QStringLiteral("ProvaFinal")] = real(linha.provaFinal);
    r[QStringLiteral("MediaParcial")] = real(mediaParcial);
    r[QStringLiteral("MediaFinal")] = real(mediaFinal);
    r[QStringLiteral("HorasAnual")] = c.horasAnual;
    r[QStringLiteral("Faltas")] = c.faltas;
    r[QStringLiteral("Resultado")] = QVariant(QMetaType::fromType<QString>());
    return c;
}

} // namespace

void LimpaHistoricoIncompleto(const QSqlDatabase &db)
{
    if (Dataset::somenteLeituraGeral())
        return;
    DadosHistorico::apagaIncompletos(db);
}

MontagemHistorico MontaAnoHistorico(const QSqlDatabase &db, int ano, const QString &aluno)
{
    if (Dataset::somenteLeituraGeral())
        return falha(Dataset::mensagemSomenteLeitura());
    // Runs before the transaction opens, so its deletions are not part of what a later failure
    // undoes.
    LimpaHistoricoIncompleto(db);

    Transacao transacao(db);
    if (!transacao.ok())
        return falha(transacao.erro());
    QString erro;
    const QList<QVariantMap> notas = DadosHistorico::notasDoAno(db, aluno, ano, &erro);
    if (!erro.isEmpty())
        return falha(erro);

    // the student's result rows of the year, made again from the grade rows
    QVariantList disciplinas, series;
    // Series are cut to 6 characters like the Serie column in constroi, so the names fetched with
    // this list can be found again from the result row.
    for (const QVariantMap &n : notas) {
        disciplinas << n.value(QStringLiteral("Diciplina"));
        series << n.value(QStringLiteral("Serie")).toString().left(6);
    }
    const ParametrosNotas parametros = DadosNotas::parametrosAno(db, ano);
    const DadosNotas::ConsultasLote consultas = DadosNotas::consultasLote(db, {aluno}, {ano}, disciplinas, true);
    QList<Construida> construidas;
    QList<QVariantMap> resultados;
    for (const QVariantMap &n : notas) {
        construidas << constroi(n, consultas, parametros);
        resultados << construidas.last().resultado;
    }
    // The delete comes first so that a second run for the same year replaces the rows instead of
    // adding to them. With no grade rows the delete still runs, and the transcript part below is
    // skipped.
    if (!DadosNotas::apagaResultados(db, DadosNotas::Escopo::Aluno, aluno, ano, &erro)
        || !DadosNotas::insereResultados(db, resultados, &erro))
        return falha(erro);

    MontagemHistorico m;
    if (!construidas.isEmpty()) {
        const QHash<QString, QString> nomes = DadosHistorico::nomesSeries(db, series, &erro);
        const std::optional<int> modalidade = DadosHistorico::modalidadeEnsino(db, aluno, &erro);
        // a student not in the register is taken as of the nine-year system
        const int sistema = modalidade.value_or(SeriesHistorico::NoveAnos);
        const DadosHistorico::Escola escola = DadosHistorico::escola(db, &erro);
        if (!erro.isEmpty())
            return falha(erro);
        // Cut before the search below, so that the school name looked for is the same one written
        // to the rows.
        const QVariant estabelecimento = corta(escola.empresa, 40);

        // the rows already written for this student, year and school: by series code and
        // subject (the first one), and the result typed in each series year's header
        QHash<QString, int> existentes;
        QHash<QString, QString> resultadoDoAno;
        for (const DadosHistorico::LinhaAno &l :
             DadosHistorico::linhasDoAno(db, aluno, ano, estabelecimento, &erro)) {
            existentes.insert(chave(l.serie) + u'|' + chave(l.disciplina), l.codigo);
            if (!l.resultado.isEmpty() && !resultadoDoAno.contains(chave(l.serie)))
                resultadoDoAno.insert(chave(l.serie), l.resultado);
        }
        if (!erro.isEmpty())
            return falha(erro);

        QString inicial;   // first character of the last series found
        for (const Construida &c : std::as_const(construidas)) {
            const QVariantMap &r = c.resultado;
            // When the name of a series is not found, inicial keeps its value from an earlier row,
            // so the order of the grade rows counts.
            const auto nome = nomes.constFind(chave(r.value(QStringLiteral("Serie")).toString()));
            if (nome != nomes.constEnd())
                inicial = nome->left(1);
            const QString codigo = SeriesHistorico::codigoDoNomeSerie(inicial);
            const QString disciplina = r.value(QStringLiteral("Disciplina")).toString();
            const QString k = chave(codigo) + u'|' + chave(disciplina);
            // A missing key gives 0, which stands for a row still to be added.
            const int existente = existentes.value(k);

            QVariantMap h;
            h[QStringLiteral("Ano")] = r.value(QStringLiteral("Ano"));
            h[QStringLiteral("Estabelecimento")] = estabelecimento;
            h[QStringLiteral("Cidade")] = corta(escola.cidade, 30);
            h[QStringLiteral("Estado")] = corta(escola.estado, 4);
            h[QStringLiteral("Aluno")] = r.value(QStringLiteral("Aluno"));
            h[QStringLiteral("Aluno1")] = corta(c.nome, 50);
            h[QStringLiteral("Disciplina")] = disciplina;
            h[QStringLiteral("Disciplina1")] = corta(r.value(QStringLiteral("Disciplina1")), 40);
            h[QStringLiteral("DiasLetivos")] = escola.diasLetivos;
            h[QStringLiteral("Faltas")] = c.faltas;
            h[QStringLiteral("Serie")] = codigo;
            // the built result is empty: the one typed in the year's header stays
            if (!existente && resultadoDoAno.contains(chave(codigo)))
                h[QStringLiteral("Resultado")] = resultadoDoAno.value(chave(codigo));
            for (int i = 1; i <= SeriesHistorico::NumeroSeries; ++i)
                h[QStringLiteral("C") + QString::number(i)] = sistema;
            // A code without a group, or one whose group has etapa set, gets the header columns
            // but no mark, hours or absences of a group.
            if (const std::optional<Grupo> g = SeriesHistorico::grupoDoCodigo(codigo); g && !g->etapa) {
                h[g->nota()] = SeriesHistorico::textoNota(c.mediaFinal);
                h[g->horas()] = c.horasAnual;
                h[g->faltas()] = c.faltas;
            }
            int novo = 0;
            if (!DadosHistorico::gravaLinha(db, existente, h, &erro, &novo))
                return falha(erro);
            // A second grade row of the same series and subject then updates the row just added
            // instead of adding another one.
            if (!existente)
                existentes.insert(k, novo);
            ++m.linhas;
        }
    }
    if (!transacao.commit())
        return falha(transacao.erro());
    return m;
}
