/*
 * Translates the school years and EJA stages of a student's record between codes, field names,
 * list entries, titles and grid columns. The link is Grupo, a stage flag with an index counted
 * from 1: codes and list positions lead to it, field names and column numbers are derived from it.
 * visao gathers all this for one list entry. The numbers in colunasVisiveis follow from the order
 * built in colunasGrade, so the two have to change together.
 */
#include "SeriesHistorico.h"

#include "Numeros.h"

namespace SeriesHistorico {

namespace {

const QString Prefixo = QStringLiteral("00000");

QString comIndice(const char *nome, int i) { return QLatin1String(nome) + QString::number(i); }

} // namespace

QString codigoSerie(int k)
{
    // Five zeros and one digit: 5 gives "000005". An index out of range gives an empty string.
    return k >= 1 && k <= NumeroSeries ? Prefixo + QString::number(k) : QString();
}

QString codigoEtapa(int s)
{
    // The stages are numbered on from 13: 1 gives "000014" and 5 gives "000018".
    return s >= 1 && s <= NumeroEtapas ? QStringLiteral("0000") + QString::number(13 + s) : QString();
}

QString codigoDoNomeSerie(const QString &nomeSerie)
{
    // Only the first character counts: "5ª" gives "000005". An empty name gives "000000", which
    // grupoDoCodigo matches to no group.
    return nomeSerie.left(1).rightJustified(6, u'0');
}

QString romano(int s)
{
    static const char *const r[] = {"I", "II", "III", "IV", "V"};
    return s >= 1 && s <= NumeroEtapas ? QString::fromLatin1(r[s - 1]) : QString();
}

// For index 2 this is "EJA2" for a stage and "Serie2" otherwise; the four below follow the same
// pattern.
QString Grupo::nota() const { return etapa ? comIndice("EJA", indice) : comIndice("Serie", indice); }
QString Grupo::aulas() const { return etapa ? comIndice("ADE", indice) : comIndice("AD", indice); }
QString Grupo::faltas() const { return etapa ? comIndice("FE", indice) : comIndice("F", indice); }
QString Grupo::horas() const { return etapa ? comIndice("CHE", indice) : comIndice("CH", indice); }
QString Grupo::sistema() const { return etapa ? comIndice("CE", indice) : comIndice("C", indice); }

Grupo grupoSerie(int k) { return {false, k}; }
Grupo grupoEtapa(int s) { return {true, s}; }

std::optional<Grupo> grupoDoCodigo(const QString &codigo)
{
    // The comparison is exact, so "5" without its zeros finds nothing.
    for (int k = 1; k <= NumeroSeries; ++k)
        if (codigo == codigoSerie(k))
            return grupoSerie(k);
    for (int s = 1; s <= NumeroEtapas; ++s)
        if (codigo == codigoEtapa(s))
            return grupoEtapa(s);
    return std::nullopt;
}

QString rotulo(Modo modo)
{
    switch (modo) {
    case Modo::Serie: return QStringLiteral("Série");
    case Modo::Ano: return QStringLiteral("Ano");
    case Modo::Eja: break;
    }
    return QStringLiteral("EJA");
}

QString tipoEnsino(Modo modo) { return modo == Modo::Eja ? QStringLiteral("E") : QStringLiteral("F"); }

QStringList itensLista(Modo modo)
{
    QStringList l;
    switch (modo) {
    case Modo::Serie:
        // This list stops at 8, while the one for Modo::Ano runs to NumeroSeries; visao takes its
        // upper limit from here.
        for (int k = 1; k <= 8; ++k)
            l << QString::number(k) + QStringLiteral("ª");
        break;
    case Modo::Ano:
        for (int k = 1; k <= NumeroSeries; ++k)
            l << QString::number(k) + QStringLiteral("º");
        break;
    case Modo::Eja:
        for (int s = 1; s <= NumeroEtapas; ++s)
            l << romano(s);
        break;
    }
    return l;
}

std::optional<Visao> visao(Modo modo, int posicao)
{
    // Also turns away -1, the usual index of a list with nothing selected.
    if (posicao < 0 || posicao >= itensLista(modo).size())
        return std::nullopt;
    const int i = posicao + 1;
    Visao v;
    v.modo = modo;
    if (modo == Modo::Eja) {
        v.codigo = codigoEtapa(i);
        v.grupo = grupoEtapa(i);
        v.titulo = QStringLiteral("Editando EJA EST ") + romano(i);
        v.modalidade = QStringLiteral("E");
        v.sistemaGravado = 0;
        v.aulasEFaltas = true;
        return v;
    }
    const bool serie = modo == Modo::Serie;
    // "5ª" and "5º" share the code "000005" and the same group; only sistema, modalidade and the
    // title tell them apart.
    v.codigo = codigoSerie(i);
    v.grupo = grupoSerie(i);
    v.titulo = QStringLiteral("Editando ") + QString::number(i) + (serie ? QStringLiteral("ª") : QStringLiteral("º"))
               + u' ' + rotulo(modo);
    v.sistema = serie ? OitoAnos : NoveAnos;
    v.sistemaGravado = *v.sistema;
    v.modalidade = serie ? QStringLiteral("S") : QStringLiteral("A");
    v.aulasEFaltas = i >= 5;
    return v;
}

QStringList colunasGrade()
{
    QStringList c{QStringLiteral("Disciplina1")};
    for (int k = 1; k <= NumeroSeries; ++k) {
        const Grupo g = grupoSerie(k);
        c << g.nota() << g.aulas() << g.faltas();
    }
    for (int s = 1; s <= NumeroEtapas; ++s) {
        const Grupo g = grupoEtapa(s);
        c << g.nota() << g.aulas() << g.faltas();
    }
    for (int k = 1; k <= NumeroSeries; ++k)
        c << grupoSerie(k).horas();
    for (int s = 1; s <= NumeroEtapas; ++s)
        c << grupoEtapa(s).horas();
    return c;
}

QList<int> colunasVisiveis(const Grupo &grupo)
{
    if (grupo.etapa) {
        // Column 0 is the subject and the nine years fill 1 to 27, so stage 1 starts at 28 and
        // stage 2 at 31. The hours come after all the marks: years at 43 to 51, stages from 52.
        const int primeira = 28 + 3 * (grupo.indice - 1);
        return {0, primeira, primeira + 1, primeira + 2, 51 + grupo.indice};
    }
    const int k = grupo.indice;
    // Year 5 gives 13, 14 and 15, with its hours in 47.
    return {0, 3 * k - 2, 3 * k - 1, 3 * k, 42 + k};
}

QList<int> colunasIniciais() { return colunasVisiveis(grupoSerie(NumeroSeries)); }

// A missing mark is written as zero, so the text does not tell it from a real zero.
QString textoNota(std::optional<qint64> centesimos) { return Numeros::textoCentesimos(centesimos.value_or(0), 1); }

} // namespace SeriesHistorico
