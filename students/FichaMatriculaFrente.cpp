/*
 * Lays out the front of the enrolment form as numbered items, moving a vertical cursor held by
 * FolhaFicha. One helper prints a row of captioned values and steps down 9; another prints an item
 * of tick boxes and puts the cursor back, so the caller steps down itself once the row is full. x
 * and widths are absolute within 190, hence the order of the calls and the sum of the steps decide
 * what lands where.
 */
#include "FolhaFicha.h"

namespace {

// A row of numbered items, each its caption over its value: {item, caption, column, x, width}.
struct ItemFicha
{
    // Only makes the id "lbItem%1"; the number printed is typed in the caption, so a renumbering
    // has to change both.
    int numero;
    const char *rotulo, *coluna;
    double x, w;
};

void itens(FolhaFicha &f, std::initializer_list<ItemFicha> lista)
{
    for (const ItemFicha &i : lista)
        f.item(QString::fromUtf8(i.rotulo), QLatin1String(i.coluna), i.x, i.w, QStringLiteral("lbItem%1").arg(i.numero));
    f.linha(9);
}

// A numbered item of tick boxes: its caption, the boxes under it.
void itemCaixas(FolhaFicha &f, int numero, const char *rotulo, const QString &coluna,
                std::initializer_list<std::pair<const char *, const char *>> opcoes, double x, double passo, double w)
{
    // The empty column makes this a caption alone; the boxes go 3.5 lower, and the step back
    // leaves the cursor at the item's top.
    f.item(QString::fromUtf8(rotulo), QString(), x, w, QStringLiteral("lbItem%1").arg(numero));
    f.linha(3.5);
    f.caixas(coluna, opcoes, x, passo);
    f.linha(-3.5);
}

} // namespace

std::unique_ptr<Relatorio> FichaMatriculaFrente(const DadosFicha &d)
{
    auto r = NovaFolhaFicha(QStringLiteral("Ficha de Matrícula"));
    FolhaFicha f(*r, d);
    f.timbre(28);
    f.linha(1);
    f.titulo(QStringLiteral("lbTitulo"), d.titulo);
    f.linha(1);

    itens(f, {{1, "1 - NOME DO ALUNO", "Aluno", 0, 120}, {2, "2 - ANO/SÉRIE", "Turma", 122, 68}});
    // The row ends at 136, which leaves 140 to 190 free for item 6, drawn after going back up by
    // the 9 that itens added.
    itens(f, {{3, "3 - DATA DE NASCIMENTO", "DataNasc", 0, 34}, {4, "4 - NATURALIDADE", "Naturalidade", 36, 86},
              {5, "5 - UF", "ufnasce", 124, 12}});
    f.linha(-9);
    itemCaixas(f, 6, "6 - SEXO ", QStringLiteral("Sexo"), {{"M", "MASCULINO"}, {"F", "FEMININO"}}, 140, 25, 50);
    f.linha(9);
    itemCaixas(f, 7, "7 - COR/RAÇA", QStringLiteral("CorRaca"),
               {{"B", "BRANCA"}, {"P", "PARDA"}, {"N", "NEGRA"}, {"A", "AMARELA"}, {"I", "INDÍGENA"}, {"D", "NÃO DECLARADA"}},
               0, 30, 190);
    f.linha(9);
    itens(f, {{8, "8 - NOME DO PAI OU RESPONSÁVEL", "Pai", 0, 94}, {9, "9 - NOME DA MÃE", "Mae", 96, 94}});
    itens(f, {{10, "10 - ENDEREÇO ATUALIZADO", "Endereco", 0, 90}, {11, "11 - Nº", "", 92, 16},
              {12, "12 - MUNICÍPIO", "Cidade", 110, 50}, {13, "13 - CEP", "Cep", 162, 28}});
    // the number has no column: a line to write it on
    f.linha(-1);
    // Same x and width as item 11; the rule is lifted by 1 from the end of the row and the cursor
    // then restored.
    f.traco(QStringLiteral("ln:Numero"), 92, 16);
    f.linha(1);
    // Items 14, 16 and 17 share this row: none of them moves the cursor, and the single linha(9)
    // after them does.
    itemCaixas(f, 14, "14 - UTILIZA TRANSPORTE ESCOLAR", QStringLiteral("TransporteEscolar"), {{"S", "SIM"}, {"N", "NÃO"}}, 0,
               14, 60);
    f.item(QStringLiteral("16 - TELEFONE ATUALIZADO"), QStringLiteral("Telefone"), 62, 60, QStringLiteral("lbItem16"));
    itemCaixas(f, 17, "17 - ZONA DE RESIDÊNCIA", QStringLiteral("Localizacao"), {{"U", "URBANA"}, {"R", "RURAL"}}, 130, 24,
               60);
    f.linha(9);
    // Takes the full width, seven boxes 27 apart making 189, and so has a row to itself below
    // items 14, 16 and 17.
    itemCaixas(f, 15, "15 - TIPO DE VEÍCULO USADO NO TRANSP. ESCOLAR", QStringLiteral("TipoTransp"),
               {{"V", "VAN/KOMBI"}, {"M", "MICRO-ÔNIBUS"}, {"O", "ÔNIBUS"}, {"Q", "OUTROS"}, {"B", "BICICLETA"},
                {"T", "TRAÇÃO ANIMAL"}, {"A", "A PÉ"}},
               0, 27, 190);
    f.linha(9);
    // Ends at 116; the itens call that follows fills the row from 118 and steps down for both.
    itemCaixas(f, 18, "18 - CERTIDÃO CÍVIL", QStringLiteral("certidaocivil"),
               {{"A", "CERTIDÃO DE NASCIMENTO ANTIGA"}, {"C", "CERTIDÃO DE CASAMENTO"}}, 0, 58, 116);
    itens(f, {{19, "19 -Nº DO TERMO", "CertidaoNascimento", 118, 32}, {20, "20 - FOLHA", "FolhaRegistro", 152, 16},
              {21, "21 - LIVRO", "LivroRegistro", 170, 20}});
    itens(f, {{22, "22 - CERTIDÃO DE NASCIMENTO NOVA", "certidaonova", 0, 110},
              {23, "23 - DT EMISSÃO CERTIDÃO", "DataRegistro", 112, 38}, {24, "24 - UF / CARTÓRIO", "ufcartorio", 152, 38}});
    itens(f, {{25, "25 - NOME DO CARTÓRIO", "NomaCartorio", 0, 80}, {26, "26 - NÚMERO DA IDENTIDADE", "RG", 82, 42},
              {27, "27 - DATA DA EXPEDIÇÃO", "DataExpRG", 126, 32}, {28, "28 - ÓRGÃO EMISSOR", "ExpedidorRG", 160, 30}});
    itens(f, {{29, "29 - NÚMERO DO CPF", "CPF", 0, 60}, {30, "30 - NÚMERO DO CARTTÃO DO SUS", "cartaosus", 62, 68}});
    // the year before is not kept: the boxes are ticked by hand
    f.item(QStringLiteral("31 - CONDIÇÃO DO ALUNO(A) - ANO ANTERIOR"), QString(), 0, 190, QStringLiteral("lbItem31"));
    f.linha(3.5);
    double x = 0;
    for (const char *c : {"PROMOVIDO", "REPETENTE", "DESISTENTE", "NÃO FREQUENTOU A ESCOLA"}) {
        // The boxes start at 0, 34, 68 and 102; only the last is past 90 and gets the width of 60
        // for its longer caption.
        f.caixaVazia(QStringLiteral("Condicao=") + QString::fromUtf8(c), QString::fromUtf8(c), x, x < 90 ? 34 : 60);
        x += 34;
    }
    f.linha(5.5);
    itemCaixas(f, 32, "32 - NECESSIDADES EDUCACIONAIS ESPECIAIS", QStringLiteral("especial"), {{"S", "SIM"}, {"N", "NÃO"}}, 0,
               14, 60);
    // Down to the line of the boxes, where "QUAL?" begins at 30, right of the two boxes 14 apart.
    // The steps 3.5 and 5.5 add up to the usual 9.
    f.linha(3.5);
    f.par(QStringLiteral("QUAL?"), QStringLiteral("necessidade"), 30, 10, 60);
    f.linha(5.5);
    itemCaixas(f, 33, "33 - PARTICIPA PROGRAMA BOLSA FAMÍLIA", QStringLiteral("ParticipaPSl"), {{"S", "SIM"}, {"N", "NÃO"}}, 0,
               14, 60);
    itens(f, {{34, "34 - NÚMERO DO NIS DO ALUNO(A)", "NIS", 102, 60}});

    f.secao(QStringLiteral("lbTecnologias"), QStringLiteral("ACESSO ÀS TECNOLOGIAS"));
    f.item(QStringLiteral("35 -POSSUI CELULAR  COM ACESSO À INTERNET  DISPONÍVEL PARA USO DO ALUNO?"), QString(), 0, 190,
           QStringLiteral("lbItem35"));
    f.linha(3.5);
    f.simNao(QStringLiteral("teccelular"), 0);
    f.par(QStringLiteral("QUAL TELEFONE"), QStringLiteral("Telefone"), 30, 22, 50);
    f.linha(5.5);
    itemCaixas(f, 36, "36 - POSSUI COMPUTADOR EM CASA COM ACESSO À INTERNET DISPONÍVEL PARA USO DO ESTUDANTE?",
               QStringLiteral("teccomputador"), {{"S", "SIM"}, {"N", "NÃO"}}, 0, 14, 190);
    f.linha(9);
    itemCaixas(f, 37, "37 - TIPO DE INTERNET", QStringLiteral("tipointernet"),
               {{"C", "CABO"}, {"W", "WIFI"}, {"D", "DADOS MÓVEIS"}, {"N", "NENHUMA"}}, 0, 28, 112);
    f.linha(9);
    itemCaixas(f, 38, "38 - POSSUI REDE DE APOIO FAMILIAR PARA A REALIZAÇÃO DAS APNPs? ", QStringLiteral("semapoio"),
               {{"T", "TOTAL"}, {"A", "POUCA"}, {"N", "NENHUMA"}}, 0, 24, 190);
    f.linha(11);
    AssinaturasFicha(f);
    FechaFolhaFicha(f);
    return r;
}

// Draws the date line and two signatures side by side, and leaves the cursor below them.
// FichaMatriculaVerso ends with the same block, so a change here shows on both sides of the form.
void AssinaturasFicha(FolhaFicha &f)
{
    f.linhaData();
    f.linha(12);
    f.assinatura(QStringLiteral("AssinaturaAluno"), QStringLiteral("ASSINATURA DO DO ALUNO(A) (maior de 18 anos)"), 0, 90);
    f.assinatura(QStringLiteral("AssinaturaFuncionario"), QStringLiteral("ASSINATURA DO FUNCIONÁRIO"), 100, 90);
    f.linha(4);
    // Placed straight on the band under the first signature, whose x and width it repeats. This
    // does not move f.y, hence the step after it.
    f.banda()
        .texto(QStringLiteral("lbPaiResponsavel"), QStringLiteral("PAI OU RESPONSÁVEL"), {0, f.y + 0.5, 90, 4})
        .fonte(7)
        .alinha(Qt::AlignCenter);
    f.linha(5);
}
