/*
 * Prints one of four enrolment sheets for the student on the cursor's current record.
 * FichaDeMatricula copies that record and the school's columns into a single row, lets one drawing
 * function lay out the detail band, and then sets the band's height from where the drawing
 * stopped. The drawing functions share a Folha, whose y is the running position down the page:
 * items are placed at the current y, and whoever finishes a line moves it on. Values are bound by
 * column name, the student's under their own names and the school's with the prefix esc_.
 */
#include "FichasMatricula.h"

#include "Dataset.h"
#include "ListaImpressa.h"
#include "Numeros.h"
#include "TextosData.h"

namespace {

// The student's row as the sheets print it: dates as dd/mm/yyyy, the body-mass index with two
// decimals.
QVariantMap registro(Dataset &aluno)
{
    QVariantMap r;
    // Takes a copy of the values, so moving the cursor afterwards does not change a sheet already
    // built.
    for (const QString &campo : aluno.nomesCampos()) {
        const QVariant v = aluno.FieldByName(campo).Value();
        // Dates are turned into text here because the items print the row's value by column name;
        // a null date becomes an empty string.
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
            r.insert(campo, v.toDate().toString(QStringLiteral("dd/MM/yyyy")));
        else
            r.insert(campo, v);
    }
    r.insert(QStringLiteral("MassaMuscular"), Numeros::formata(r.value(QStringLiteral("MassaMuscular")).toDouble(), 2));
    return r;
}

// Writes a sheet top to bottom in the detail band of its one row.
class Folha
{
public:
    // Keeps a reference to the band, so the report that owns it has to outlive this object. The
    // drawing functions take the Folha itself by reference, as a copy would lose the position and
    // the caption counter.
    explicit Folha(Relatorio::Banda &b) : m_b(b) {}
    // Top of the line being written, growing down the page. It is public because the drawing
    // functions also shift it directly, for instance to set tick boxes under a caption.
    double y = 0;

    // Places a text on the current line without moving y, so several items can share a line; the
    // caller ends it with linha().
    Relatorio::Item &texto(const QString &id, const QString &t, double x, double w, double h = 5)
    {
        return m_b.texto(id, t, {x, y, w, h}).fonte(8);
    }
    // The column name serves as the item's name too. Columns whose item has another name, such as
    // the school's with their esc_ prefix, are placed through banda() instead.
    Relatorio::Item &campo(const QString &campo, double x, double w, double h = 5)
    {
        return m_b.campo(campo, campo, {x, y, w, h}).fonte(9, true);
    }
    // A caption and its value on one line.
    void par(const QString &rotulo, const QString &campo, double x, double wr, double wv)
    {
        // The counter makes caption names differ from call to call: the first two pairs of the
        // enrolment sheet give lbAluno0 and lbTurma1.
        texto(QStringLiteral("lb") + campo + QString::number(m_n++), rotulo, x, wr);
        // The parameter campo hides the method of the same name, hence this->.
        this->campo(campo, x + wr, wv);
    }
    // Empty boxes to be ticked by hand, each with its caption.
    void caixas(const QString &id, const QStringList &opcoes, double x, double passo)
    {
        // Options stand passo apart: the box takes the first 3, the caption starts at 4 and gets
        // passo - 4, so passo has to be above 4. Starting at 35 with a step of 22, seven options
        // stand at 35, 57 and so on up to 167 and end at 189, just inside the 190 of the page. The
        // 1 added to y centres a box of 3 in a line of 5.
        for (int i = 0; i < opcoes.size(); ++i) {
            const double xi = x + i * passo;
            m_b.caixa(id + QStringLiteral("_cx%1").arg(i), {xi, y + 1, 3, 3});
            texto(id + QStringLiteral("_%1").arg(i), opcoes[i], xi + 4, passo - 4);
        }
    }
    void titulo(const QString &id, const QString &t)
    {
        // Unlike texto and campo, the title, section and paragraph methods move y on themselves:
        // here by the height of 7 plus a gap of 2.
        m_b.texto(id, t, {0, y, 0, 7}).fonte(12, true).alinha(Qt::AlignCenter);
        y += 9;
    }
    void secao(const QString &id, const QString &t)
    {
        m_b.texto(id, t, {0, y, 0, 5}).fonte(9, true);
        y += 6;
    }
    void paragrafo(const QString &id, const QString &t, double h)
    {
        // The caller chooses h to suit the length of the text: y moves on by h + 1 however many
        // lines are printed, so a longer text needs a larger h.
        m_b.texto(id, t, {0, y, 0, h}).fonte(8).estica();
        y += h + 1;
    }
    // The default of 6 is a line of 5 plus a gap of 1. Sheets pass 8 or more to set groups apart,
    // and 10 for the numbered items with the value under the caption.
    void linha(double h = 6) { y += h; }
    void traco(const QString &id, double x, double w)
    {
        // A height of 0 makes the stroke horizontal. It is drawn at y itself, so captions that go
        // under it are placed at y + 1.
        m_b.linha(id, {x, y, w, 0});
    }
    Relatorio::Banda &banda() { return m_b; }

private:
    Relatorio::Banda &m_b;
    // Number of captions written by par so far on this sheet.
    int m_n = 0;
};

void cabecalho(Folha &f)
{
    auto &b = f.banda();
    // The logos are placed at 0 and not at f.y, so this heading has to be drawn first, while y is
    // still 0. The lines between them keep to 25 to 165, clear of both pictures.
    b.imagemCampo(QStringLiteral("logo"), QStringLiteral("esc_logo"), {0, 0, 22, 22});
    b.imagemCampo(QStringLiteral("logodireita"), QStringLiteral("esc_logodireita"), {168, 0, 22, 22});
    // Writes one centred line of the heading and moves y down by its height, so the calls below
    // have to stay in printing order.
    auto centro = [&](const QString &id, const QString &t, bool negrito = false) {
        b.texto(id, t, {25, f.y, 140, 4.5}).fonte(8, negrito).alinha(Qt::AlignCenter);
        f.y += 4.5;
    };
    centro(QStringLiteral("lbSecretaria"), QStringLiteral("SECRETARIA MUNICIPAL DA EDUCAÇÃO, ESPORTE E CULTURA"), true);
    b.campo(QStringLiteral("Empresa"), QStringLiteral("esc_Empresa"), {25, f.y, 140, 5}).fonte(10, true).alinha(Qt::AlignCenter);
    f.y += 5;
    centro(QStringLiteral("lbCurso"), QStringLiteral("CURSO: ENSINO FUNDAMENTAL OU INFANTIL"));
    centro(QStringLiteral("lbMantenedora"), QStringLiteral("ENTIDADE MANTENEDORA: PREFEITURA MUNICIPAL DE MURUTANÃ"));
    b.texto(QStringLiteral("lbCnpj"), QStringLiteral("CNPJ Nº"), {25, f.y, 15, 4.5}).fonte(8);
    b.campo(QStringLiteral("CGC"), QStringLiteral("esc_CGC"), {40, f.y, 50, 4.5}).fonte(8);
    b.texto(QStringLiteral("lbPortaria"), QStringLiteral("PORTARIA Nº"), {95, f.y, 20, 4.5}).fonte(8);
    b.campo(QStringLiteral("AtoCriacao"), QStringLiteral("esc_AtoCriacao"), {115, f.y, 50, 4.5}).fonte(8);
    f.y += 4.5;
    b.texto(QStringLiteral("lbEnderecoEscola"), QStringLiteral("ENDEREÇO"), {25, f.y, 18, 4.5}).fonte(8);
    b.calculo(QStringLiteral("EnderecoEscola"),
              [](const Relatorio::Ambiente &a) -> QString {
                  QStringList p;
                  // Skips empty parts, so that no comma is left without text beside it.
                  for (const char *c : {"esc_Rua", "esc_Bairro", "esc_Cidade"})
                      if (!a.texto(QString::fromLatin1(c)).isEmpty())
                          p << a.texto(QString::fromLatin1(c));
                  return p.join(QStringLiteral(", "));
              },
              {43, f.y, 122, 4.5})
        .fonte(8);
    // The lines above bring y to 23, so this gives 29. The lower bound of 26 matters only if lines
    // are taken out: it keeps the sheet below the logos, which are 22 high.
    f.y = qMax(f.y + 6, 26.0);
}

// Town/state of the school and today's date in words.
void linhaData(Folha &f)
{
    f.banda()
        .calculo(QStringLiteral("lbDataExtenso"),
                 [](const Relatorio::Ambiente &a) -> QString {
                     // The date is read when the report evaluates this item, not when the sheet is
                     // laid out. The position f.y, in contrast, is fixed at once, before y moves
                     // on below.
                     return a.texto(QStringLiteral("esc_Cidade")) + QLatin1Char('/') + a.texto(QStringLiteral("esc_Estado"))
                            + QStringLiteral(", ") + DataExtenso(QDate::currentDate());
                 },
                 {0, f.y, 0, 5})
        .fonte(9)
        .alinha(Qt::AlignRight);
    f.y += 8;
}

void assinaturas(Folha &f, const QStringList &quem)
{
    // Leaves 8 of blank space above the strokes to sign in. With the 8 added at the end, the block
    // takes 16 in all.
    f.y += 8;
    // Written 190.0 to divide as floating point. Three signers get 63.33 each, with strokes 55.33
    // long that leave 4 free on either side. The list needs at least one name.
    const double w = 190.0 / quem.size();
    for (int i = 0; i < quem.size(); ++i) {
        f.traco(QStringLiteral("lnAssinatura%1").arg(i), i * w + 4, w - 8);
        f.banda()
            .texto(QStringLiteral("lbAssinatura%1").arg(i), quem[i], {i * w, f.y + 1, w, 5})
            .fonte(7)
            .alinha(Qt::AlignCenter);
    }
    f.y += 8;
}

// Shared by the enrolment and re-enrolment sheets. The position in the list becomes part of the
// item names, BRANCA being CorRaca_cx0, so a new option put anywhere but at the end renames those
// after it.
const QStringList CorRaca{"BRANCA", "PARDA", "NEGRA", "INDÍGENA", "AMARELA", "NÃO DECLARADA"};

void fichaMatricula(Folha &f)
{
    // Draws down the page in call order: the school, the student, the terms, then the date and the
    // signature. Moving a block also means moving the linha() call that closes it.
    cabecalho(f);
    f.titulo(QStringLiteral("lbTitulo"), QStringLiteral("FICHA DE MATRÍCULA"));
    auto &b = f.banda();
    f.texto(QStringLiteral("lbUnidade"), QStringLiteral("UNIDADE DE ENSINO"), 0, 32);
    // Goes through the band because the item's name and its column differ; f.campo() would use one
    // name for both.
    b.campo(QStringLiteral("Cabecalho3"), QStringLiteral("esc_Cabecalho3"), {32, f.y, 158, 5}).fonte(9, true);
    f.linha();
    f.texto(QStringLiteral("lbDependencia"), QStringLiteral("DEPENDÊNCIA ADMINISTRATIVA"), 0, 45);
    b.campo(QStringLiteral("Cabecalho2"), QStringLiteral("esc_Cabecalho2"), {45, f.y, 145, 5}).fonte(9, true);
    f.linha();
    f.texto(QStringLiteral("lbEnderecoUnidade"), QStringLiteral("ENDEREÇO"), 0, 18);
    b.calculo(QStringLiteral("EnderecoUnidade"),
              [](const Relatorio::Ambiente &a) -> QString {
                  return a.texto(QStringLiteral("esc_Rua")) + QStringLiteral(", ") + a.texto(QStringLiteral("esc_Bairro"))
                         + QStringLiteral(", ") + a.texto(QStringLiteral("esc_Cidade"));
              },
              {18, f.y, 110, 5})
        .fonte(9, true);
    f.texto(QStringLiteral("lbLocalizacaoEscola"), QStringLiteral("LOCALIZAÇÃO"), 130, 20);
    f.caixas(QStringLiteral("LocalizacaoEscola"), {"URBANA", "RURAL"}, 150, 20);
    f.linha(8);

    // Two pairs share the line and fill it exactly: the first ends at 14 + 110 = 124, the second
    // runs from 126 to 126 + 12 + 52 = 190.
    f.par(QStringLiteral("ALUNO"), QStringLiteral("Aluno"), 0, 14, 110);
    f.par(QStringLiteral("SÉRIE"), QStringLiteral("Turma"), 126, 12, 52);
    f.linha();
    f.par(QStringLiteral("DATA NASCTO"), QStringLiteral("DataNasc"), 0, 22, 25);
    f.par(QStringLiteral("SEXO"), QStringLiteral("Sexo"), 50, 10, 15);
    f.par(QStringLiteral("NATURALIDADE"), QStringLiteral("CidadeNasc"), 78, 24, 88);
    f.linha();
    f.texto(QStringLiteral("lbEnderecoAluno"), QStringLiteral("ENDEREÇO"), 0, 18);
    // One caption serves the three values on this line, so they are placed with campo and not with
    // par, which would give each its own.
    f.campo(QStringLiteral("Endereco"), 18, 80);
    f.campo(QStringLiteral("Bairro"), 100, 45);
    f.campo(QStringLiteral("Cidade"), 147, 43);
    f.linha();
    f.texto(QStringLiteral("lbLocalizacaoAluno"), QStringLiteral("LOCALIZAÇÃO"), 0, 22);
    f.caixas(QStringLiteral("LocalizacaoAluno"), {"URBANA", "RURAL"}, 22, 22);
    f.linha();
    f.texto(QStringLiteral("lbVeiculo1"), QStringLiteral("TIPO DE VEÍCULO USADO NO"), 0, 45);
    // A step of 4 and not 6 keeps the two halves of the caption close together; the boxes go on
    // the level of the second half.
    f.linha(4);
    f.texto(QStringLiteral("lbVeiculo2"), QStringLiteral("TRANSPORTE ESCOLAR"), 0, 45);
    f.caixas(QStringLiteral("Veiculo"), {"VAN/KOMBI", "MICRO-ÔNIBUS", "ÔNIBUS", "BICICLETA", "TRAÇÃO ANIMAL", "A PÉ",
                                         "OUTROS"},
             35, 22);
    f.linha();
    f.texto(QStringLiteral("lbTelefone"), QStringLiteral("TELEFONE"), 0, 18);
    f.campo(QStringLiteral("Telefone"), 18, 40);
    f.campo(QStringLiteral("TelTrabalho"), 60, 40);
    f.linha();
    f.texto(QStringLiteral("lbCorRaca"), QStringLiteral("COR/RAÇA"), 0, 18);
    f.caixas(QStringLiteral("CorRaca"), CorRaca, 18, 28);
    f.linha();
    f.par(QStringLiteral("PAI"), QStringLiteral("Pai"), 0, 18, 172);
    f.linha();
    f.par(QStringLiteral("MÃE"), QStringLiteral("Mae"), 0, 18, 172);
    f.linha();
    f.par(QStringLiteral("RESPONSÁVEL"), QStringLiteral("Responsavel"), 0, 24, 166);
    f.linha();
    f.par(QStringLiteral("CPF"), QStringLiteral("CPF"), 0, 10, 40);
    f.par(QStringLiteral("RG"), QStringLiteral("RG"), 52, 8, 40);
    f.par(QStringLiteral("CERTIDÃO"), QStringLiteral("CertidaoNascimento"), 102, 18, 40);
    f.par(QStringLiteral("FL."), QStringLiteral("FolhaRegistro"), 162, 8, 20);
    f.linha();
    f.texto(QStringLiteral("lbProgramaSocial"), QStringLiteral("PARTICIPA PROGRAMA SOCIAL"), 0, 48);
    f.caixas(QStringLiteral("ProgramaSocial"), {"SIM", "NÃO"}, 48, 16);
    f.linha(8);
    f.secao(QStringLiteral("lbTermo"), QStringLiteral("TERMO DE RESPONSABILIDADE"));
    f.paragrafo(QStringLiteral("lbTextoTermo"),
                QStringLiteral("Eu, responsável pelo(a) aluno(a) acima identificado(a), declaro conhecer e aceitar as "
                               "normas da escola e comprometo-me a: 1) zelar pelo respeito do(a) aluno(a) aos "
                               "professores, funcionários e colegas; 2) orientá-lo(a) a tratar a todos com cortesia; "
                               "3) garantir sua frequência pontual às aulas, comunicando à escola qualquer falta; "
                               "4) providenciar o uniforme e o material escolar; 5) fazer cumprir o regimento interno "
                               "da escola; 6) zelar pela conservação do prédio, dos móveis e do material da escola, "
                               "respondendo pelos danos que o(a) aluno(a) causar."),
                22);
    f.secao(QStringLiteral("lbProibido"), QStringLiteral("NÃO É PERMITIDO AO ALUNO"));
    f.paragrafo(QStringLiteral("lbTextoProibido"),
                QStringLiteral("- Sair da escola durante o período de aulas sem autorização; - usar telefone celular "
                               "ou aparelhos eletrônicos durante as aulas; - trazer objetos que ofereçam perigo aos "
                               "colegas; - fumar ou portar bebidas alcoólicas nas dependências da escola; - danificar "
                               "o patrimônio da escola."),
                14);
    linhaData(f);
    // Room to sign between the date line and the stroke.
    f.y += 6;
    f.traco(QStringLiteral("lnResponsavel"), 50, 90);
    f.banda()
        .texto(QStringLiteral("lbAssinaturaResponsavel"), QStringLiteral("ASSINATURA DO RESPONSÁVEL"), {50, f.y + 1, 90, 5})
        .fonte(8)
        .alinha(Qt::AlignCenter);
    f.linha(8);
    // The last thing drawn. y ends at 214, and FichaDeMatricula takes that as the height of the
    // band.
    f.secao(QStringLiteral("lbObservacoes"), QStringLiteral("OBSERVAÇÕES"));
}

// Numbered item with its caption above the value.
void item(Folha &f, const QString &rotulo, const QString &campo, double x, double w)
{
    // With no column to name it after, the caption takes its first word, the item number: "11 -
    // Nº" becomes lb_11. Captions without a column therefore need different numbers within a
    // sheet.
    f.texto(QStringLiteral("lb_") + (campo.isEmpty() ? rotulo.section(u' ', 0, 0) : campo), rotulo, x, w, 4).fonte(7);
    // The caption takes the first 4 and the value the next 5, which is why rows of items are 10
    // apart. y is left at the top of the row so that further items can stand beside this one.
    if (!campo.isEmpty())
        f.banda().campo(campo, campo, {x, f.y + 4, w, 5}).fonte(9, true);
}

void fichaRematricula(Folha &f)
{
    cabecalho(f);
    f.titulo(QStringLiteral("lbTitulo"), QStringLiteral("FICHA DE RELATRÍCULA / MATRÍCULA - CONTINUUM 2020-2021"));
    // Writes a row of items given as caption, column, x and width, then moves down once for the
    // whole row. An empty column leaves only the caption, to be filled in by hand. Captions hold
    // accents and are read as UTF-8, while the column names are plain ASCII.
    auto linhaDe = [&](std::initializer_list<std::tuple<const char *, const char *, double, double>> itens) {
        for (const auto &[rotulo, campo, x, w] : itens)
            item(f, QString::fromUtf8(rotulo), QString::fromLatin1(campo), x, w);
        f.linha(10);
    };
    linhaDe({{"1 - NOME DO ALUNO", "Aluno", 0, 120}, {"2 - ANO/SÉRIE", "Turma", 122, 68}});
    linhaDe({{"3 - DATA DE NASCIMENTO", "DataNasc", 0, 40}, {"4 - NATURALIDADE", "Naturalidade", 42, 80},
             {"5 - UF", "ufnasce", 124, 15}});
    item(f, QStringLiteral("6 - SEXO "), {}, 0, 30);
    // Drops by the height of the caption to put the boxes under it, then goes back to the top of
    // the row, or the next item would stand 4 too low. The row is closed once, by linha(10), and
    // the other items with boxes follow the same pattern.
    f.y += 4;
    f.caixas(QStringLiteral("Sexo"), {"M", "F"}, 0, 12);
    f.y -= 4;
    item(f, QStringLiteral("7 - COR/RAÇA"), {}, 32, 158);
    f.y += 4;
    f.caixas(QStringLiteral("CorRaca"), CorRaca, 32, 26);
    f.y -= 4;
    f.linha(10);
    linhaDe({{"8 - NOME DO PAI OU RESPONSÁVEL", "Pai", 0, 190}});
    linhaDe({{"9 - NOME DA MÃE", "Mae", 0, 190}});
    linhaDe({{"10 - ENDEREÇO ATUALIZADO", "Endereco", 0, 110}, {"11 - Nº", "", 112, 18},
             {"12 - MUNICÍPIO", "Cidade", 132, 36}, {"13 - CEP", "Cep", 170, 20}});
    linhaDe({{"14 - UTILIZA TRANSPORTE ESCOLAR", "", 0, 55}, {"15 - TIPO DE VEÍCULO USADO NO TRANSP. ESCOLAR", "", 57, 75},
             {"16 - TELEFONE ATUALIZADO", "", 134, 56}});
    linhaDe({{"17 - ZONA DE RESIDÊNCIA", "", 0, 45}, {"18 - CERTIDÃO CÍVIL", "", 47, 40},
             {"19 -Nº DO TERMO", "CertidaoNascimento", 89, 40}, {"20 - FOLHA", "FolhaRegistro", 131, 25},
             {"21 - LIVRO", "LivroRegistro", 158, 32}});
    linhaDe({{"22 - CERTIDÃO DE NASCIMENTO NOVA", "certidaonova", 0, 110},
             {"23 - DATA DE EMISSÃO DA CERTIDÃO", "DataRegistro", 112, 78}});
    linhaDe({{"24 - UF / CARTÓRIO", "ufcartorio", 0, 30}, {"25 - NOME DO CARTÓRIO", "NomaCartorio", 32, 158}});
    linhaDe({{"26 - NÚMERO DA IDENTIDADE", "RG", 0, 55}, {"27 - DATA DA EXPEDIÇÃO", "DataExpRG", 57, 45},
             {"28 - ÓRGÃO EMISSOR", "ExpedidorRG", 104, 40}});
    linhaDe({{"29 - NÚMERO DO CPF", "CPF", 0, 60}, {"30 - NÚMERO DO CARTTÃO DO SUS", "cartaosus", 62, 80}});
    item(f, QStringLiteral("31 - CONDIÇÃO DO ALUNO(A) - ANO ANTERIOR"), {}, 0, 190);
    f.y += 4;
    f.caixas(QStringLiteral("Condicao"), {"PROMOVIDO", "REPETENTE", "NÃO FREQUENTOU A ESCOLA"}, 0, 45);
    f.y -= 4;
    f.linha(10);
    linhaDe({{"32 - NECESSIDADES EDUCACIONAIS ESPECIAIS", "necessidade", 0, 190}});
    item(f, QStringLiteral("33 - PARTICIPA PROGRAMA BOLSA FAMÍLIA"), {}, 0, 80);
    f.y += 4;
    f.caixas(QStringLiteral("BolsaFamilia"), {"SIM", "NÃO"}, 0, 16);
    f.y -= 4;
    // Stands beside item 33, from 82 on, which works because y was put back to the top of the row
    // just above.
    item(f, QStringLiteral("34 - NÚMERO DO NIS DO ALUNO(A)"), QStringLiteral("NIS"), 82, 80);
    // Takes 2 more than a usual row, to set the date line apart. With the date and the signatures
    // this sheet also ends at 214.
    f.linha(12);
    linhaData(f);
    assinaturas(f, {QStringLiteral("ASSINATURA DO DO ALUNO(A) (maior de 18 anos)"),
                    QStringLiteral("ASSINATURA DO FUNCIONÁRIO"), QStringLiteral("PAI OU RESPONSÁVEL")});
}

void fichaVerso(Folha &f)
{
    // The back carries no school heading, so the title is drawn at the very top and the items
    // start from y = 9.
    f.titulo(QStringLiteral("lbTitulo"),
             QStringLiteral("FICHA DE RELATRÍCULA / MATRÍCULA - CONTINUUM 2020-2021 (continuação)"));
    f.par(QStringLiteral("NOME DO ALUNO"), QStringLiteral("Aluno"), 0, 28, 162);
    f.linha(8);
    // Puts a yes/no pair under the caption of an item and restores y, so the caller still has to
    // close the row.
    auto simNao = [&](const QString &id, double x) {
        f.y += 4;
        f.caixas(id, {"SIM", "NÃO"}, x, 16);
        f.y -= 4;
    };
    item(f, QStringLiteral("35 - NECESSIDADES ALIMENTARES ESPECIAIS"), {}, 0, 90);
    simNao(QStringLiteral("AlimentarEspecial"), 0);
    f.linha(10);
    item(f, QStringLiteral("36 - DOENÇAS CRÔNICAS"), {}, 0, 190);
    f.y += 4;
    f.caixas(QStringLiteral("Doencas"), {"ASMA", "BRONQUITE", "DIABETE", "EPILEPSIA", "HIPERTENSÃO", "REUMATISMO"}, 0, 27);
    f.y -= 4;
    f.linha(10);
    // The free-text line belongs to the boxes above it but needs a line of its own, closed with 7
    // instead of the 10 of an item row.
    f.par(QStringLiteral("OUTRAS:"), QStringLiteral("DoencaOutras"), 0, 14, 176);
    f.linha(7);
    item(f, QStringLiteral("37 - DEFICIÊNCIAS"), {}, 0, 190);
    f.y += 4;
    f.caixas(QStringLiteral("Deficiencias"), {"FÍSICA", "FALA", "VISUAL", "AUDITIVA"}, 0, 24);
    f.y -= 4;
    f.linha(10);
    f.par(QStringLiteral("OUTRAS:"), QStringLiteral("DeficienciaOutras"), 0, 14, 176);
    f.linha(7);
    f.par(QStringLiteral("PESO"), QStringLiteral("Peso"), 0, 10, 25);
    f.par(QStringLiteral("ALTURA"), QStringLiteral("Altura"), 40, 14, 25);
    // Prints the text already formatted by registro, not the number from the cursor.
    f.par(QStringLiteral("MASSA MUSCULAR"), QStringLiteral("MassaMuscular"), 84, 30, 25);
    f.linha(8);
    item(f, QStringLiteral("38 - TIPO DE NECESSIDADES ALIMENTARES ESPECIAIS"), {}, 0, 190);
    f.y += 4;
    f.caixas(QStringLiteral("TipoAlimentar"), {"ALERGIA", "ANEMIA", "DIABETE", "COLESTEROL", "GLÚTEN", "LACTOSE",
                                               "OBESIDADE"},
             0, 27);
    f.y -= 4;
    f.linha(10);
    f.par(QStringLiteral("OUTROS:"), QStringLiteral("aloutros"), 0, 14, 176);
    f.linha(7);
    // Same row helper as on the front; being a lambda bound to its own f, it is declared again
    // here.
    auto linhaDe = [&](std::initializer_list<std::tuple<const char *, const char *, double, double>> itens) {
        for (const auto &[rotulo, campo, x, w] : itens)
            item(f, QString::fromUtf8(rotulo), QString::fromLatin1(campo), x, w);
        f.linha(10);
    };
    linhaDe({{"39 - TEM ALERGIA A ALGUM MEDICAMENTO?", "Alergia", 0, 190}});
    linhaDe({{"40 - EM CASO DE FEBRE MINISTRAR QUAL MEDICAMENTO?", "FebreAlta", 0, 190}});
    linhaDe({{"41 - ESTÁ REALIZANDO O SEGUINTE TRATAMENTO MÉDICO", "TratamentoMedico", 0, 190}});
    linhaDe({{"42 - Em caso de emergência contatar:", "LocalizarNome", 0, 130},
             {"43 - Telefone", "LocalizarTelefone", 132, 58}});
    linhaDe({{"44 - Em caso de necessidade, encaminhar para:", "Hospital", 0, 130},
             {"45 - Telefone", "HospitalTelefone", 132, 58}});
    linhaDe({{"46 - Médico:", "Medico", 0, 130}, {"47 - Telefone", "MedicoTelefone", 132, 58}});
    linhaDe({{"48 - PLANO DE SÁUDE", "PlanoSaude", 0, 190}});
    item(f, QStringLiteral("49  - ACESSO ÀS TECNOLOGIAS"), {}, 0, 190);
    // Only the caption of item 49 has to be cleared, so 5 is enough. The two questions then have
    // their boxes beside them at 92, not underneath, and need no shift of y.
    f.linha(5);
    f.texto(QStringLiteral("lbCelular"), QStringLiteral("POSSUI TELEFONE CELULAR COM ACESSO À INTERNET?"), 0, 90);
    f.caixas(QStringLiteral("Celular"), {"SIM", "NÃO"}, 92, 16);
    f.linha(5);
    f.texto(QStringLiteral("lbComputador"), QStringLiteral("POSSUI COMPUTADOR COM ACESSO À INTERNET?"), 0, 90);
    f.caixas(QStringLiteral("Computador"), {"SIM", "NÃO"}, 92, 16);
    f.linha(7);
    item(f, QStringLiteral("50 - OUTRAS OBSERVAÇÕES"), {}, 0, 190);
    // The caption takes 4 of these 18 and leaves 14 to write in, before the extra 8 that
    // assinaturas adds above its strokes.
    f.linha(18);
    assinaturas(f, {QStringLiteral("ASSINATURA DO DO ALUNO(A) (maior de 18 anos)"),
                    QStringLiteral("ASSINATURA DO FUNCIONÁRIO"), QStringLiteral("PAI OU RESPONSÁVEL")});
}

void declaracao(Folha &f)
{
    cabecalho(f);
    f.titulo(QStringLiteral("lbTitulo"), QStringLiteral("DECLARAÇÃO DE ALUNO EM CONTINUUM - 2020/2021"));
    f.linha(6);
    f.banda().texto(QStringLiteral("lbDeclaro"), QStringLiteral("Declaro que o/a estudante"), {0, f.y, 45, 6}).fonte(11);
    f.traco(QStringLiteral("lnDeclaro0"), 46, 144);
    f.y += 6;
    // Six full-width ruled lines, 8 apart, for the text written by hand: with y at 50 they fall at
    // 58, 66, 74, 82, 90 and 98. Numbering starts at 1 because lnDeclaro0 is already taken.
    for (int i = 1; i <= 6; ++i) {
        f.y += 8;
        f.traco(QStringLiteral("lnDeclaro%1").arg(i), 0, 190);
    }
    f.linha(12);
    f.banda()
        .texto(QStringLiteral("lbVerdade"), QStringLiteral("Por ser verdade firmo a presente declaração."), {0, f.y, 0, 6})
        .fonte(11);
    f.linha(14);
    linhaData(f);
    f.y += 14;
    f.traco(QStringLiteral("lnDiretor"), 50, 90);
    // Caption and name together span the stroke above: 50 + 18 = 68, and 68 + 72 = 140, where the
    // stroke ends.
    f.banda().texto(QStringLiteral("lbDiretor"), QStringLiteral("DIRETOR "), {50, f.y + 1, 18, 5}).fonte(9);
    f.banda().campo(QStringLiteral("Diretor"), QStringLiteral("esc_Diretor"), {68, f.y + 1, 72, 5}).fonte(9, true);
    f.linha(8);
}

} // namespace

QString NomeFichaMatricula(FichaMatricula tipo)
{
    // There is no default, so a compiler that checks switches over enumerations can point out a
    // new sheet without a name. The declaration leaves by break, and the return after the switch
    // gives every path a value.
    switch (tipo) {
    case FichaMatricula::Matricula:
        return QStringLiteral("Ficha de Matrícula");
    case FichaMatricula::Rematricula:
        return QStringLiteral("Ficha de Rematrícula/Matrícula");
    case FichaMatricula::RematriculaVerso:
        return QStringLiteral("Ficha de Rematrícula/Matrícula (verso)");
    case FichaMatricula::DeclaracaoContinuum:
        break;
    }
    return QStringLiteral("Declaração de Aluno em Continnum");
}

std::unique_ptr<Relatorio> FichaDeMatricula(FichaMatricula tipo, Dataset &aluno, const QSqlDatabase &db)
{
    auto r = std::make_unique<Relatorio>(NomeFichaMatricula(tipo));
    QVariantMap linha = registro(aluno);
    // The prefix is what lets both records share a row: Cidade stays the student's town and
    // esc_Cidade the school's.
    linha.insert(ListaImpressa::escola(db).campos(QStringLiteral("esc_")));
    // Bound to the band of r, so it is used only while r is still held here.
    Folha f(r->detalhe());
    switch (tipo) {
    case FichaMatricula::Matricula:
        fichaMatricula(f);
        break;
    case FichaMatricula::Rematricula:
        fichaRematricula(f);
        break;
    case FichaMatricula::RematriculaVerso:
        fichaVerso(f);
        break;
    case FichaMatricula::DeclaracaoContinuum:
        declaracao(f);
        break;
    }
    // Has to follow the drawing, since only then does y hold the full height: 214 for either front
    // sheet, 207 for the back and 154 for the declaration.
    r->detalhe().altura(f.y);
    // A single row, so the detail band, which holds the entire sheet, is printed once.
    r->dados(QList<QVariantMap>{linha});
    return r;
}
