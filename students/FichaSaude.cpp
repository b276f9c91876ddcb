/*
 * Draws the health sheet and the two blocks it has in common with the back of the enrolment form:
 * diseases with disabilities, and special diets. The verso flag only changes labels; the positions
 * are the same on both sheets. Each block starts at the cursor it is given and leaves it below
 * what it drew, so callers place the blocks by order alone. The sheet adds medical contacts, blank
 * lines for remarks and a signature.
 */
#include "FolhaFicha.h"

namespace {

// The chronic diseases and the disabilities, as the health sheet and the enrolment sheet's
// back print them.
void doencasEDeficiencias(FolhaFicha &f, const QString &rotuloDoencas, const QString &rotuloDeficiencias)
{
    f.texto(QStringLiteral("lbDoencas"), rotuloDoencas, 0, 190, 4.5, 8).negrito();
    f.linha(4.5);
    const std::pair<const char *, const char *> doencas[] = {{"DoencaAsma", "ASMA"},           {"DoencaBronquite", "BRONQUITE"},
                                                             {"DoencaDiabete", "DIABETE"},     {"DoencaEplepsia", "EPILEPSIA"},
                                                             {"DoencaHipertensao", "HIPERTENSÃO"}, {"DoencaReumatismo", "REUMATISMO"}};
    // Six boxes of 26 end at 156, exactly where "OUTRA" starts, and that one fills the rest: 156 +
    // 10 + 24 = 190. A seventh disease needs a new row or a smaller step.
    double x = 0;
    for (const auto &[coluna, legenda] : doencas) {
        f.caixa(QLatin1String(coluna), QStringLiteral("S"), QString::fromUtf8(legenda), x, 26);
        x += 26;
    }
    f.par(QStringLiteral("OUTRA"), QStringLiteral("DoencaOutras"), 156, 10, 24);
    f.linha(6.5);
    f.texto(QStringLiteral("lbDeficiencias"), rotuloDeficiencias, 0, 100, 4.5, 8).negrito();
    f.linha(4.5);
    const std::pair<const char *, const char *> deficiencias[] = {{"DeficienciaFisica", "FÍSICA"},
                                                                  {"DeficienciaFala", "FALA"},
                                                                  {"DeficienciaVisual", "VISUAL"},
                                                                  {"DeficienciaAuditiva", "AUDITIVA"}};
    // Four boxes of 20 end at 80, where the free text begins; weight and height follow on the same
    // line, up to 164.
    x = 0;
    for (const auto &[coluna, legenda] : deficiencias) {
        f.caixa(QLatin1String(coluna), QStringLiteral("S"), QString::fromUtf8(legenda), x, 20);
        x += 20;
    }
    f.par(QStringLiteral("OUTRA"), QStringLiteral("DeficienciaOutras"), 80, 10, 30);
    f.par(QStringLiteral("PESO"), QStringLiteral("Peso"), 122, 8, 12);
    f.par(QStringLiteral("ALTURA"), QStringLiteral("Altura"), 143, 11, 10);
    f.linha(5.5);
    // Goes under the height, at the same x of 143: its 25 + 22 reaches 190 and would not fit to
    // the right of it.
    f.par(QStringLiteral("MASSA MUSCULAR"), QStringLiteral("MassaMuscular"), 143, 25, 22);
    f.linha(6.5);
}

} // namespace

// The thirteen special diets, in the order both sheets print them, with the back's labels
// where they differ.
void NecessidadesAlimentares(FolhaFicha &f, bool verso)
{
    const struct
    {
        // A null legendaVerso means that the back prints the same label as the health sheet.
        const char *coluna, *legenda, *legendaVerso;
    } dietas[] = {{"alalergia", "ALERGIAS ALIMENTARES", nullptr},
                  {"alferro", "ANEMIA FERROPRIVA", nullptr},
                  {"alfalci", "ANEMIA FALCIFORME", nullptr},
                  {"aldesnutri", "DESNUTRIÇÃO", nullptr},
                  {"aldiabete", "DIABETES", nullptr},
                  {"alcolesterol", "DISLIPIDEMIAS (COLESTEROL ALTO)", "DISLIPIDEMIAS (C0LESTEROL ALTO) "},
                  {"algluten", "DOENÇA CELÍACA (GLUTEN)", nullptr},
                  {"alfenil", "FENILCETONÚRIA", nullptr},
                  {"alfibrose", "FIBROSE CÍSTICA", nullptr},
                  {"alhipertensao", "HIPERTENSÃO ARTERIAL", "HIPERTENSÃO ARTERIAL SISTÊMICA (PRESSÃO ALTA)"},
                  {"allactose", "INTOLERÂNCIA A LACTOSE", nullptr},
                  {"alobeso", "OBESIDADE", nullptr},
                  {"alterapia", "TERAPIA NUTRICIONAL POR SONDA", nullptr}};
    int i = 0;
    for (const auto &d : dietas) {
        // && binds before ?:, so the back's label is taken only when verso is set and the diet has
        // one.
        const char *legenda = verso && d.legendaVerso ? d.legendaVerso : d.legenda;
        // the first column holds the longest captions
        static const double x[] = {0, 80, 135}, w[] = {80, 55, 55};
        f.caixa(QLatin1String(d.coluna), QStringLiteral("S"), QString::fromUtf8(legenda), x[i % 3], w[i % 3]);
        // Counted after drawing, so the cursor drops after each third box. Thirteen diets make
        // four full rows and one box alone at x 0; the cursor stays on that fifth row and "OUTRA"
        // fits beside it at 80. A fourteenth diet would land on the same spot.
        if (++i % 3 == 0)
            f.linha(4.5);
    }
    f.par(QStringLiteral("OUTRA"), QStringLiteral("aloutros"), 80, 10, 55);
    f.linha(6.5);
}

// Picks the headings for the helper above, whose name differs only in the case of its first
// letter; the numbers 36 and 37 belong to the back.
void DoencasEDeficiencias(FolhaFicha &f, bool verso)
{
    doencasEDeficiencias(f, verso ? QStringLiteral("36 - DOENÇAS CRÔNICAS") : QStringLiteral("DOENÇAS CRÔNICAS"),
                         verso ? QStringLiteral("37 - DEFICIÊNCIAS") : QStringLiteral("DEFICIÊNCIAS"));
}

std::unique_ptr<Relatorio> FichaSaude(const DadosFicha &d)
{
    auto r = NovaFolhaFicha(QStringLiteral("Ficha de Saúde"));
    // f draws into the report held by r, which is what the function returns.
    FolhaFicha f(*r, d);
    f.cabecalhoEscola();
    f.titulo(QStringLiteral("lbTitulo"), QStringLiteral("FICHA DE ACOMPANHAMENTO DE SAÚDE DO ALUNO"));
    f.linha(2);
    f.par(QStringLiteral("ALUNO"), QStringLiteral("Aluno"), 0, 12, 110);
    f.par(QStringLiteral("CARTÃO SUS"), QStringLiteral("cartaosus"), 126, 18, 46);
    f.linha(9);
    DoencasEDeficiencias(f, false);

    f.texto(QStringLiteral("lbTipoAlimentar"), QStringLiteral("TIPO DE NECESSIDADES ALIMENTARES ESPECIAIS"), 0, 86, 4.5, 8)
        .negrito();
    // Two boxes for one column: "S" is the code of this one, while the other gets its state from
    // the comparison below.
    f.caixa(QStringLiteral("alimentoesp"), QStringLiteral("S"), QStringLiteral("SIM"), 88, 14);
    // anything but "S", an empty answer included, reads as "no"
    f.caixaMarcada(QStringLiteral("alimentoesp!=S"), QStringLiteral("NÃO"), 102, 14,
                   f.valor(QStringLiteral("alimentoesp")) != QLatin1String("S"));
    f.linha(5.5);
    NecessidadesAlimentares(f, false);

    f.par(QStringLiteral("TEM ALERGIA A ALGUM MEDICAMENTO? QUAL?"), QStringLiteral("Alergia"), 0, 62, 128);
    f.linha(7);
    f.par(QStringLiteral("EM CASO DE FEBRE MINISTRAR QUAL MEDICAMENTO?"), QStringLiteral("FebreAlta"), 0, 72, 118);
    f.linha(7);
    f.par(QStringLiteral("ESTÁ REALIZANDO O SEGUINTE TRATAMENTO MÉDICO"), QStringLiteral("TratamentoMedico"), 0, 74, 116);
    f.linha(9);
    // Contacts use 0 to 130 and their telephones 134 to 190. Caption and value widths add up to
    // these limits on the three rows, as in 46 + 84 and 60 + 70, so widening a caption means
    // narrowing its value.
    f.par(QStringLiteral("Em caso de emergência contatar:"), QStringLiteral("LocalizarNome"), 0, 46, 84);
    f.par(QStringLiteral("Telefone"), QStringLiteral("LocalizarTelefone"), 134, 14, 42);
    f.linha(7);
    f.par(QStringLiteral("Em caso de necessidade, encaminhar para:"), QStringLiteral("Hospital"), 0, 60, 70);
    f.par(QStringLiteral("Telefone"), QStringLiteral("HospitalTelefone"), 134, 14, 42);
    f.linha(7);
    f.par(QStringLiteral("Médico:"), QStringLiteral("Medico"), 0, 12, 118);
    f.par(QStringLiteral("Telefone"), QStringLiteral("MedicoTelefone"), 134, 14, 42);
    f.linha(7);
    f.par(QStringLiteral("PLANO DE SÁUDE"), QStringLiteral("PlanoSaude"), 0, 24, 106);
    f.linha(9);
    f.texto(QStringLiteral("lbAlunoEspecial"), QStringLiteral("ALUNO ESPECIAL"), 0, 30, 4.5, 8).negrito();
    f.simNao(QStringLiteral("alespecial"), 32);
    f.par(QStringLiteral("CID"), QStringLiteral("cid"), 66, 8, 40);
    f.linha(8);
    f.texto(QStringLiteral("lbObservacoes"), QStringLiteral("OUTRAS OBSERVAÇÕES"), 0, 60, 4.5, 8).negrito();
    f.linhasEmBranco(QStringLiteral("lnObservacoes"), 5, 6.5);
    f.linha(6);
    f.linhaData();
    f.linha(14);
    // Centred on the sheet: 50 + 90 / 2 = 95, half of 190. This sheet has one signature and does
    // not use AssinaturasFicha.
    f.assinatura(QStringLiteral("Assinatura"), QStringLiteral("ASSINATURA"), 50, 90);
    f.linha(5);
    FechaFolhaFicha(f);
    return r;
}
