/*
 * Draws one lesson plan as a fixed form, wholly inside the title band of a landscape report. Small
 * local helpers set the look of labels, values, growing texts and rules; the boxes at the top are
 * placed one by one, and the seven long sections come from a table walked by a single loop.
 * Positions are absolute millimetres, so the section table, the rules between sections and the
 * height of the column divider have to be changed together.
 */
#include "ImpressaoPlanoAula.h"

namespace {

const QString kData = QStringLiteral("dd/MM/yyyy");
constexpr double kLargura = 297.0 - 2 * 6.35; // printable width, landscape
// Works out at 144.65 from the left margin, with the right column's texts starting 3 mm further
// on, at 147.65.
constexpr double kDivisa = 151.0 - 6.35;      // the rule between the two columns
constexpr double kDireita = 154.0 - 6.35;     // where the right column's texts start

} // namespace

std::unique_ptr<Relatorio> ImpressaoPlanoAula(const Relatorio::Escola &escola, const PlanoAulaImpresso &p)
{
    auto rel = std::make_unique<Relatorio>(QStringLiteral("Plano de Aula"));
    rel->paisagem().margens(6.35, 6.35, 6.35, 6.35);
    rel->fontePadrao(QFont(QStringLiteral("Arial"), 9));
    rel->escola(escola);
    Relatorio::Banda &b = rel->titulo();
    // The written return type matters in these helpers: without it the lambda would return a copy
    // of the item, and a later alinha or negrito would change the copy and not the printed item.
    auto rotulo = [&b](const QString &id, const QString &texto, QRectF mm, double pontos = 7) -> Relatorio::Item & {
        return b.texto(id, texto, mm).fonte(pontos, true);
    };
    auto valor = [&b](const QString &id, const QString &texto, QRectF mm) -> Relatorio::Item & {
        return b.texto(id, texto, mm).fonte(10);
    };
    auto memo = [&b](const QString &id, const QString &texto, QRectF mm) -> Relatorio::Item & {
        return b.texto(id, texto, mm).fonte(9).estica().alinha(Qt::AlignJustify | Qt::AlignTop);
    };
    auto regua = [&b](const QString &id, double x, double y, double largura) { b.linha(id, {x, y, largura, 0}); };

    b.texto(QStringLiteral("lbTitulo"), QStringLiteral("PLANO DE AULA"), {0, 0, kLargura, 7})
        .fonte(14, true)
        .alinha(Qt::AlignCenter);
    regua(QStringLiteral("rgBoxes"), 0, 11.2, kLargura);
    // the row of boxes: a label over its value, vertical rules between them
    rotulo(QStringLiteral("lbComponente"), QStringLiteral("COMPONENTE CURRICULAR"), {0, 11.9, 70, 3.5});
    valor(QStringLiteral("dDisciplina"), p.disciplina, {0, 15.4, 70, 5});
    b.linha(QStringLiteral("vr1"), {72, 11.2, 0, 9.8});
    rotulo(QStringLiteral("lbProfessor"), QStringLiteral("PROFESSOR"), {74, 11.9, 100, 3.5});
    valor(QStringLiteral("dProfessor"), p.professor, {74, 15.4, 100, 5});
    b.linha(QStringLiteral("vr2"), {175, 11.2, 0, 9.8});
    rotulo(QStringLiteral("lbTurma"), QStringLiteral("TURMA"), {176, 11.9, 26, 3.5});
    valor(QStringLiteral("dSerie"), p.serie, {176, 15.4, 26, 5});
    b.linha(QStringLiteral("vr3"), {202, 11.2, 0, 9.8});
    rotulo(QStringLiteral("lbDuracao"), QStringLiteral("DURAÇÃO"), {203, 11.9, 19, 3.5});
    // A null duration leaves the number blank while the "h" stays. The number is aligned right in
    // a box ending at 217, so that it sits next to the "h" at 217.5.
    valor(QStringLiteral("dDuracao"), p.duracao.isNull() ? QString() : p.duracao.toString(), {203, 15.4, 14, 5})
        .alinha(Qt::AlignRight | Qt::AlignVCenter);
    valor(QStringLiteral("lbH"), QStringLiteral("h"), {217.5, 15.4, 4, 5});
    b.linha(QStringLiteral("vr4"), {222, 11.2, 0, 9.8});
    rotulo(QStringLiteral("lbPeriodo"), QStringLiteral("PERÍODO"), {223, 11.9, 60, 3.5});
    // An invalid date gives an empty text, so a missing end of the period leaves a blank beside
    // the fixed "a".
    valor(QStringLiteral("dDatade"), p.de.toString(kData), {223, 15.4, 24, 5});
    valor(QStringLiteral("lbA"), QStringLiteral("a"), {248, 15.4, 4, 5});
    valor(QStringLiteral("dDataate"), p.ate.toString(kData), {253, 15.4, 24, 5});
    regua(QStringLiteral("rgTema"), 0, 21.0, kLargura);
    rotulo(QStringLiteral("lbTema"), QStringLiteral("UNIDADE TEMÁTICA"), {0, 21.7, 166, 3.5});
    valor(QStringLiteral("dTema"), p.tema, {0, 24.9, 166, 5}).negrito();
    regua(QStringLiteral("rgCorpo"), 0, 29.9, kLargura);
    // Runs from 29.9 for 147.4 and so ends at 177.3, exactly on the closing rule rgFim.
    b.linha(QStringLiteral("vrColunas"), {kDivisa, 29.9, 0, 147.4});

    const double largDireita = kLargura - kDireita;
    // 'texto' is a reference into 'p', not a copy, which holds because the table does not outlive
    // this call. 'y' is the top of the section title and the memo starts 4 lower: AULAS has its
    // title at 30.7 and its text from 34.7 to 129.7, above the rule at 130.7.
    const struct
    {
        const char *idRotulo, *idMemo;
        QString titulo;
        const QString &texto;
        double x, y, largura, altura;
    } secoes[] = {
        {"lbAulas", "mAulas", QStringLiteral("AULAS"), p.aulas, 0, 30.7, 147, 95},
        {"lbObjetos", "mObjeto", QStringLiteral("OBJETOS DE CONHECIMENTO"), p.objeto, 0, 132.1, 147, 38},
        {"lbRecursos", "mRecursos", QStringLiteral("RECURSOS"), p.recursos, kDireita, 30.7, largDireita, 18},
        {"lbMetodologia", "mMetodologia", QStringLiteral("ATIVIDADES PREVISTAS E METODOLOGIA"), p.metodologias,
         kDireita, 56.0, largDireita, 18},
        {"lbHabilidades", "mHabilidades", QStringLiteral("HABILIDADES"), p.habilidades, kDireita, 80.6, largDireita,
         49},
        {"lbAvaliacao", "mAvaliacao", QStringLiteral("AVALIAÇÃO"), p.avaliacoes, kDireita, 135.9, largDireita, 13.5},
        {"lbObservacoes", "mObservacoes", QStringLiteral("OBSERVAÇÕES"), p.observacoes, kDireita, 155.8, largDireita,
         17},
    };
    for (const auto &s : secoes) {
        rotulo(QLatin1String(s.idRotulo), s.titulo, {s.x, s.y, s.largura, 4}, 9);
        memo(QLatin1String(s.idMemo), s.texto, {s.x, s.y + 4, s.largura, s.altura});
    }
    // the rules between the sections of each column
    regua(QStringLiteral("rgObjetos"), 0, 130.7, kDivisa);
    // Each rule lies 0.7 above the title of the section it opens, for example 55.3 for the one at
    // 56.0, so a section moved in the table takes its rule along only if this list changes too.
    for (const auto &[id, y] :
         {std::pair{"rgMetodologia", 55.3}, {"rgHabilidades", 79.9}, {"rgAvaliacao", 135.2}, {"rgObservacoes", 155.1}})
        regua(QLatin1String(id), kDivisa, y, kLargura - kDivisa);
    regua(QStringLiteral("rgFim"), 0, 177.3, kLargura);
    // No rows are handed over, as the texts are already set in the title band. 'rel' is a plain
    // local, so it moves out without std::move.
    return rel;
}
