/*
 * Lays out the back of the enrolment form: health questions and medical contacts on top, the terms
 * and prohibitions below, the signatures last. It follows the cursor of FolhaFicha like the front
 * and borrows blocks from its neighbours: diseases and diets from FichaSaude.cpp, asked for with
 * true to get this side's labels, and the signatures from FichaMatriculaFrente.cpp. Changing a
 * vertical step shifts what is printed after it.
 */
#include "FolhaFicha.h"

namespace {

// One string made of adjacent literals, so each piece but the last keeps its trailing space;
// without it two words would run together.
const char *const kTermo =
    "Eu, pai, mãe ou responsável pelo(a) aluno(a) acima identificado(a), declaro ter conhecimento de que o(a) aluno(a) "
    "matriculado(a) nesta Unidade de Ensino deverá: 1) acatar a autoridade do(a) diretor(a), do(a) coordenador(a), dos "
    "professores e dos funcionários da escola; 2) tratar com cortesia os colegas, os funcionários e os professores; "
    "3) comparecer com pontualidade às aulas e às demais atividades escolares, e comunicar a falta por motivo de doença "
    "no prazo de 40 horas; 4) apresentar-se com o uniforme escolar e com o material que a escola exigir; 5) respeitar a "
    "orientação da escola, o seu regimento interno e as decisões da direção e da coordenação; 6) colaborar na limpeza e "
    "na conservação do prédio e do mobiliário escolar, respondendo pelos danos que causar ao patrimônio da escola e "
    "ressarcindo-os.";

// The first entry spans two literals with no comma between them; a comma lost elsewhere would
// likewise merge two prohibitions into one. The printed numbers are part of the text.
const char *const kProibicoes[] = {
    "1) Trazer para a escola impressos ou gravuras contrários à moral e aos bons costumes, bebidas alcoólicas ou "
    "prejudiciais à saúde;",
    "2) Permanecer em grupos nos corredores, perturbando o andamento dos trabalhos;",
    "3) Fumar na sala de aula ou em qualquer dependência da escola;",
    "4) Faltar coletivamente às aulas, às provas e às demais atividades escolares;",
    "5) Permanecer fora da sala durante as aulas;",
    "6) Portar armas de qualquer espécie; usar aparelhos sonoros e telefones celulares;",
    "7) Usar corretivo líquido com pincel;",
    "8) Promover movimentos contrários às decisões da direção;",
    "9) O descumprimento reiterado das normas da escola poderá acarretar o cancelamento da matrícula.",
};

} // namespace

std::unique_ptr<Relatorio> FichaMatriculaVerso(const DadosFicha &d)
{
    auto r = NovaFolhaFicha(QStringLiteral("Ficha de Rematrícula/Matrícula (verso)"));
    FolhaFicha f(*r, d);
    f.texto(QStringLiteral("lbContinuacao"), QStringLiteral("(continuação)"), 0, 40);
    f.linha(5);
    f.titulo(QStringLiteral("lbTitulo"), d.titulo);
    f.par(QStringLiteral("NOME DO ALUNO"), QStringLiteral("Aluno"), 0, 24, 166);
    f.linha(8);
    f.texto(QStringLiteral("lbItem35"), QStringLiteral("35 - NECESSIDADES ALIMENTARES ESPECIAIS"), 0, 80, 4.5, 8).negrito();
    f.simNao(QStringLiteral("alimentoesp"), 82);
    f.linha(7);
    DoencasEDeficiencias(f, true);
    f.texto(QStringLiteral("lbItem38"), QStringLiteral("38 - TIPO DE NECESSIDADES ALIMENTARES ESPECIAIS"), 0, 190, 4.5, 8)
        .negrito();
    f.linha(5);
    NecessidadesAlimentares(f, true);

    // Does not step down, unlike the row helper of the front, so two calls can share a row, such
    // as 0 to 130 and 132 to 190. The linha(9) after them closes it.
    auto item = [&f](int n, const char *rotulo, const char *coluna, double x, double w) {
        f.item(QString::fromUtf8(rotulo), QLatin1String(coluna), x, w, QStringLiteral("lbItem%1").arg(n));
    };
    item(39, "39 - TEM ALERGIA A ALGUM MEDICAMENTO? QUAL?", "Alergia", 0, 94);
    item(40, "40 - EM CASO DE FEBRE MINISTRAR QUAL MEDICAMENTO?", "FebreAlta", 96, 94);
    f.linha(9);
    item(41, "41 - ESTÁ REALIZANDO O SEGUINTE TRATAMENTO MÉDICO", "TratamentoMedico", 0, 190);
    f.linha(9);
    item(42, "42 - Em caso de emergência contatar:", "LocalizarNome", 0, 130);
    item(43, "43 - Telefone", "LocalizarTelefone", 132, 58);
    f.linha(9);
    item(44, "44 - Em caso de necessidade, encaminhar para:", "Hospital", 0, 130);
    item(45, "45 - Telefone", "HospitalTelefone", 132, 58);
    f.linha(9);
    item(46, "46 - Médico:", "Medico", 0, 130);
    item(47, "47 - Telefone", "MedicoTelefone", 132, 58);
    f.linha(9);
    item(48, "48 - PLANO DE SÁUDE", "PlanoSaude", 0, 90);
    // Starts at 94, on the row of item 48, which ends at 90. The answer goes 3.5 lower, with CID
    // filling 124 to 190 on the same line.
    f.texto(QStringLiteral("lbItem49"), QStringLiteral("49 - ALUNO ESPECIAL"), 94, 30, 3.5, 6.5);
    f.linha(3.5);
    f.simNao(QStringLiteral("alespecial"), 94);
    f.par(QStringLiteral("CID"), QStringLiteral("cid"), 124, 8, 58);
    f.linha(7);
    f.texto(QStringLiteral("lbItem51"), QStringLiteral("51 - OUTRAS OBSERVAÇÕES"), 0, 60, 3.5, 6.5);
    f.linhasEmBranco(QStringLiteral("lnObservacoes"), 3, 5.5);

    f.secao(QStringLiteral("lbTermo"), QStringLiteral("TERMO DE RESPONSABILIDADE"));
    f.paragrafo(QStringLiteral("lbTextoTermo"), QString::fromUtf8(kTermo), 17, 7);
    f.secao(QStringLiteral("lbProibido"), QStringLiteral("NÃO É PERMITIDO AO ALUNO"));
    // Raised before use, so the ids run from lbProibido1 to lbProibido9 in step with the numbers
    // typed in the texts.
    int n = 0;
    for (const char *p : kProibicoes)
        f.paragrafo(QStringLiteral("lbProibido%1").arg(++n), QString::fromUtf8(p), 3.4, 7);
    f.linha(3);
    AssinaturasFicha(f);
    FechaFolhaFicha(f);
    return r;
}
