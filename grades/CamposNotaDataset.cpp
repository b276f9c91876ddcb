/*
 * Connects the grade calculation to the datasets as calculated fields. InstalaCamposNota adds the
 * fields and a batch handler; for a batch of rows, calcula loads the settings of the working year,
 * gathers the look-ups for the whole batch and then runs CalculoNotas row by row. The variant
 * fixed at installation chooses between the entry and the document rules.
 */
#include "CamposNotaDataset.h"

#include "CalculoNotas.h"
#include "Contexto.h"
#include "DadosNotas.h"
#include "Dm_Base.h"
#include "Dm_Notas.h"

namespace {

// These spellings are the ones the fields are added under; Dispensa is already in lower case and
// serves the batch too.
const QString MediaParcial = QStringLiteral("MediaParcial");
const QString MediaFinal = QStringLiteral("MediaFinal");
const QString HorasAnual = QStringLiteral("HorasAnual");
const QString Faltas = QStringLiteral("Faltas");
const QString Resultado = QStringLiteral("Resultado");
const QString Dispensa = QStringLiteral("dispensa");
// the same names and the keys of the row in lower case, as the batch finds them without converting
const QString mediaparcial = QStringLiteral("mediaparcial"), mediafinal = QStringLiteral("mediafinal"),
              horasanual = QStringLiteral("horasanual"), faltas = QStringLiteral("faltas"),
              resultado = QStringLiteral("resultado"), aluno = QStringLiteral("aluno"), anoLinha = QStringLiteral("ano"),
              diciplina = QStringLiteral("diciplina");

// The working year's settings row with the thresholds of the working context.
ParametrosNotas parametrosDeTrabalho(const QSqlDatabase &db)
{
    // The settings row supplies the dates and the number of periods, while both pass marks come
    // from the context and replace those of the row.
    const TContextoTrabalho &c = Contexto();
    ParametrosNotas p = DadosNotas::parametrosAno(db, c.AnoBase);
    p.media = CalculoNotas::centesimos(c.MediaAno);
    p.notaProvaFinal = CalculoNotas::centesimos(c.NotaProvaFinalAno);
    return p;
}

void calcula(Dataset &ds, LoteCalculo &lote, VarianteNota variante)
{
    const bool entrada = variante == VarianteNota::Entrada;
    const ParametrosNotas ano = parametrosDeTrabalho(ds.db());
    // Without usable settings the rows get nulls, so the fields read as empty and not as 0.
    if (!ano.calculaCampos()) {
        for (int i = 0; i < lote.tamanho(); ++i)
            for (const QString &campo : {mediaparcial, mediafinal, horasanual, faltas, resultado, Dispensa})
                lote.define(i, campo, QVariant());
        return;
    }
    // Gathers the distinct students, years and subjects first, then para picks out what belongs to
    // each row. A row's own year serves only these look-ups; the thresholds are those of the
    // working year.
    const DadosNotas::ConsultasLote consultas =
        DadosNotas::consultasLote(ds.db(), lote.distintos(aluno), lote.distintos(anoLinha), lote.distintos(diciplina), entrada);
    const CalculoNotas::Conselho conselho = variante == VarianteNota::DocumentoConselhoSempre
                                                ? CalculoNotas::Conselho::TodaLinha
                                                : CalculoNotas::Conselho::DisciplinaCadastrada;
    for (int i = 0; i < lote.tamanho(); ++i) {
        const LinhaNota linha = LinhaNota::le([&](const QString &coluna) { return lote.valor(i, coluna); });
        const ConsultasLinha c = consultas.para(lote.valor(i, aluno), lote.valor(i, anoLinha), lote.valor(i, diciplina));
        const CamposNota campos =
            entrada ? CalculoNotas::entrada(linha, c, ano) : CalculoNotas::documento(linha, c, ano, conselho);
        lote.define(i, mediaparcial, CalculoNotas::real(campos.mediaParcial));
        lote.define(i, mediafinal, CalculoNotas::real(campos.mediaFinal));
        lote.define(i, horasanual, campos.horasAnual);
        lote.define(i, faltas, campos.faltas);
        // A row without a result stores a null and not an empty text.
        lote.define(i, resultado, campos.resultado.isEmpty() ? QVariant() : QVariant(campos.resultado));
        if (entrada)
            lote.define(i, Dispensa, campos.dispensa);
    }
}

} // namespace

void InstalaCamposNota(Dataset &ds, VarianteNota variante)
{
    const QMetaType real = QMetaType::fromType<double>();
    const QMetaType inteiro = QMetaType::fromType<int>();
    const QMetaType texto = QMetaType::fromType<QString>();
    ds.adicionaCalculado(MediaParcial, real);
    ds.adicionaCalculado(MediaFinal, real);
    ds.adicionaCalculado(HorasAnual, inteiro);
    ds.adicionaCalculado(Faltas, inteiro);
    ds.adicionaCalculado(Resultado, texto);
    if (variante == VarianteNota::Entrada)
        ds.adicionaCalculado(Dispensa, texto);
    // The variant is captured by value because the handler runs after this function has returned.
    ds.OnCalcLote = [variante](Dataset &d, LoteCalculo &lote) { calcula(d, lote, variante); };
}

// Either module may be null and is then skipped, but the datasets of a given module are
// dereferenced and must already exist. The base datasets apply a council decision even to a
// subject that is not in the register; QryNotasAluno applies it only to registered ones.
void InstalaCamposNotaModulos(TDm_Base *base, TDm_Notas *notas)
{
    if (base)
        for (Dataset *ds : {base->TNota, base->TNota1, base->TNota2})
            InstalaCamposNota(*ds, VarianteNota::DocumentoConselhoSempre);
    if (notas) {
        InstalaCamposNota(*notas->TNota, VarianteNota::Entrada);
        InstalaCamposNota(*notas->QryNotasAluno, VarianteNota::Documento);
    }
}
