/*
 * Turns grade rows that were already read into a printable report card. MontaBoletimAluno makes
 * one map per subject in which a mark is stored twice, as the text to print and as a number under
 * a name with an added N; the layout prints the first and picks the colour from the second, so
 * both must be written together. The same rows go through LinhasSituacao to the year result.
 * TF_RNota1 computes no result and loads no signature: the situation and the pictures reach it
 * ready in its options, so they have to be worked out before the layout is built.
 */
#include "BoletimAluno.h"

#include "CelulasImpressas.h"
#include "LayoutNotas.h"
#include "Relatorio.h"
#include "TextosResultado.h"

#include <QBuffer>
#include <QImage>
#include <algorithm>

using namespace TextosResultado;
using CelulasImpressas::centesimos;
using CelulasImpressas::numero;
using CelulasImpressas::umaDecimal;

namespace {

// The common form of a code when it serves as a lookup key: " ab1 " becomes "AB1". The student,
// class and exemption lookups below go through it, so their containers must hold keys in this same
// form.
QString chave(const QVariant &v) { return v.toString().trimmed().toUpper(); }
QString campo(const char *nome, int i) { return QLatin1String(nome) + QString::number(i); }

// A mark cell: one decimal above 0 (or, with 'zero', whenever it is set), "-" otherwise; its
// number likewise.
void marca(QVariantMap &m, const QString &texto, const QString &numeroCampo, std::optional<int> valor,
           bool zero = false)
{
    // Without 'zero', 0 and negative values end up as the dash. With it the value itself is no
    // longer tested, so whatever is set gets printed.
    if (valor && (*valor > 0 || zero)) {
        m.insert(texto, umaDecimal(*valor));
        m.insert(numeroCampo, numero(*valor));
    } else {
        m.insert(texto, ValorVazio);
        // The key stays in the map with an invalid value, so the colour code that reads it finds
        // no number instead of one left from another mark.
        m.insert(numeroCampo, QVariant());
    }
}

} // namespace

BoletimAluno MontaBoletimAluno(const DadosImpressao::NotasAlunos &dados, const QString &aluno, const ParametrosNotas &ano,
                               bool marcaZero)
{
    BoletimAluno b;
    b.dispensas = dados.dispensas(aluno);
    const QVariantMap cadastro = dados.aluno(aluno);
    const QList<int> posicoes = dados.notasDoAluno.value(chave(aluno));
    // Taken before the curriculum filter below, so it can be true while 'linhas' stays empty: the
    // student has grades, but none in a subject of the class.
    b.temNotas = !posicoes.isEmpty();
    for (int p : posicoes) {
        // The list holds positions in dados.notas, not the rows themselves; reordering that list
        // without rebuilding the positions would give a student the marks of another.
        const QVariantMap &n = dados.notas[p];
        const QString turma = n.value(QStringLiteral("Turma")).toString();
        const QString disc = n.value(QStringLiteral("Diciplina")).toString();
        // The class comes from the grade row and not from the student's register, so each row is
        // checked against the curriculum of its own class.
        if (!dados.naGrade(turma, disc))
            continue;
        const QVariantMap d = dados.disciplina(disc);
        // Map keys are case sensitive, so the reader gets a lookup that scans the row and ignores
        // case. A column that is absent comes back as an invalid value.
        const LinhaNota linha = LinhaNota::le([&](const QString &c) {
            for (auto it = n.cbegin(); it != n.cend(); ++it)
                if (it.key().compare(c, Qt::CaseInsensitive) == 0)
                    return it.value();
            return QVariant();
        });
        const ConsultasLinha consultas = dados.consultas.para(aluno, ano.ano, disc);
        const CamposNota calc = CalculoNotas::documento(linha, consultas, ano, CalculoNotas::Conselho::DisciplinaCadastrada);
        // An exact comparison against the normalised code: an exemption counts only if its entry
        // in 'dispensas' is trimmed and in upper case.
        const bool dispensado = b.dispensas.contains(chave(disc));

        QVariantMap m;
        for (const char *c : {"Codigo", "Ano", "Bimestre", "Turma", "Serie", "Grau", "Diciplina"})
            m.insert(QLatin1String(c), n.value(QLatin1String(c)));
        // The code comes from the student's register, not from the grade row, so all rows of the
        // card carry the same value. SituacaoBoletim depends on that when it looks at the first
        // row only.
        m.insert(QStringLiteral("Aluno"), cadastro.value(QStringLiteral("Codigo")).toString());
        m.insert(QStringLiteral("Aluno1"), cadastro.value(QStringLiteral("Aluno")).toString());
        m.insert(QStringLiteral("Turma1"), dados.turmas.value(chave(turma)));
        m.insert(QStringLiteral("Sequencia"), d.value(QStringLiteral("Sequencia")).toString());
        m.insert(QStringLiteral("Diciplina1"), d.value(QStringLiteral("Disciplina")).toString());
        // Three outcomes: empty when the subject is not in the register, "S" for exactly "S", and
        // "N" for everything else, a null field included.
        m.insert(QStringLiteral("Reprova"),
                 d.isEmpty() ? QString()
                             : (d.value(QStringLiteral("Reprova")).toString() == QLatin1String("S") ? QStringLiteral("S")
                                                                                                   : QStringLiteral("N")));
        for (int i = 1; i <= 5; ++i) {
            // The exemption text has to be written after marca, which would otherwise put the mark
            // back. Only the printed text is replaced; NotaN keeps the value that marca stored.
            marca(m, campo("Nota", i), campo("NotaN", i), linha.nota[i - 1], marcaZero);
            if (dispensado)
                m.insert(campo("Nota", i), DispensaBoletim);
            m.insert(campo("F", i), CelulasImpressas::contagem(linha.f[i - 1]));
            m.insert(campo("CH", i), CelulasImpressas::contagem(linha.ch[i - 1]));
        }
        // The final columns of an exempt subject are left blank rather than dashed. The numbers
        // are set to null as well, since the colours are taken from them.
        if (dispensado) {
            for (const char *c : {"MediaParcial", "ProvaFinal", "MediaFinal"}) {
                m.insert(QLatin1String(c), QString());
                m.insert(QLatin1String(c) + u'N', QVariant());
            }
        } else {
            // 'marcaZero' is not passed on here, so it affects the period marks alone: a final
            // average or exam of 0 prints "-" in either mode.
            marca(m, QStringLiteral("MediaParcial"), QStringLiteral("MediaParcialN"), calc.mediaParcial);
            marca(m, QStringLiteral("MediaFinal"), QStringLiteral("MediaFinalN"), calc.mediaFinal);
            marca(m, QStringLiteral("ProvaFinal"), QStringLiteral("ProvaFinalN"), linha.provaFinal);
        }
        // Runs after both branches above, so the council's mark replaces the calculated values and
        // also the blanks of an exempt subject. It is written without the test for 0 that marca
        // makes, and MediaParcial keeps its calculated value.
        if (const std::optional<int> conceito = dados.conselho(aluno, disc)) {
            for (const char *c : {"ProvaFinal", "MediaFinal"}) {
                m.insert(QLatin1String(c), umaDecimal(*conceito));
                m.insert(QLatin1String(c) + u'N', numero(*conceito));
            }
        }
        // Hours and absences come from the calculation for exempt subjects too; of the calculated
        // fields, only the averages and the result are replaced.
        m.insert(QStringLiteral("HorasAnual"), CelulasImpressas::contagem(calc.horasAnual));
        m.insert(QStringLiteral("Faltas"), CelulasImpressas::contagem(calc.faltas));
        m.insert(QStringLiteral("Resultado"), dispensado ? Dispensado : calc.resultado);
        b.linhas << m;
    }
    // read in the order of the table's index: year, student, subject code
    std::stable_sort(b.linhas.begin(), b.linhas.end(), [](const QVariantMap &x, const QVariantMap &y) {
        const int ax = x.value(QStringLiteral("Ano")).toInt(), ay = y.value(QStringLiteral("Ano")).toInt();
        if (ax != ay)
            return ax < ay;
        const QString cx = x.value(QStringLiteral("Aluno")).toString(), cy = y.value(QStringLiteral("Aluno")).toString();
        if (cx != cy)
            return cx < cy;
        return x.value(QStringLiteral("Diciplina")).toString() < y.value(QStringLiteral("Diciplina")).toString();
    });
    return b;
}

// The values are given by position, so their order must follow the members of LinhaSituacao.
// MediaFinal is passed as the printed text, which means it can be "-" or, for an exempt subject,
// empty.
QList<LinhaSituacao> LinhasSituacao(const QList<QVariantMap> &linhas)
{
    QList<LinhaSituacao> r;
    for (const QVariantMap &m : linhas)
        r << LinhaSituacao{m.value(QStringLiteral("Aluno")).toString(), m.value(QStringLiteral("Ano")).toInt(),
                           m.value(QStringLiteral("Diciplina")).toString(), m.value(QStringLiteral("Reprova")).toString(),
                           m.value(QStringLiteral("Resultado")).toString(), m.value(QStringLiteral("MediaFinal")).toString()};
    return r;
}

std::optional<QString> SituacaoBoletim(const QSqlDatabase &db, const BoletimAluno &b, int ano)
{
    // One row is enough to find the student because MontaBoletimAluno writes the same code in all
    // of them. With no rows an empty code is passed on.
    const QString aluno = b.linhas.isEmpty() ? QString() : b.linhas.first().value(QStringLiteral("Aluno")).toString();
    return SituacaoAnualAluno(db, aluno, LinhasSituacao(b.linhas), b.dispensas, ano, OpcoesSituacao::boletim());
}

// Only the beginnings are compared, ignoring case: "Aprovado" gives "APROV" and matches, while
// "Reprovado" gives "REPRO" and does not. Leading spaces are not removed, so a description that
// starts with one does not match.
bool PedeAprovacao(const QString &resultado, const QString &turma1)
{
    return resultado.left(5).toUpper() == QLatin1String("APROV") && turma1.toUpper().startsWith(QLatin1String("CORR"));
}

// The position in this list is the 'opcao' of ResultadoAprovacao, which keeps its own list of full
// names. Both must have the same length and order, or the card would name another grade than the
// one chosen.
const QStringList &OpcoesAprovacao()
{
    static const QStringList opcoes{QStringLiteral("6º ano"), QStringLiteral("7º ano"), QStringLiteral("8º ano"),
                                    QStringLiteral("9º ano"), QStringLiteral("1ª série do Ensino Médio")};
    return opcoes;
}

QString ResultadoAprovacao(const QString &resultado, int opcao)
{
    static const QStringList series{QStringLiteral("6º ANO DO ENSINO FUNDAMENTAL"),
                                    QStringLiteral("7º ANO DO ENSINO FUNDAMENTAL"),
                                    QStringLiteral("8º ANO DO ENSINO FUNDAMENTAL"),
                                    QStringLiteral("9º ANO DO ENSINO FUNDAMENTAL"),
                                    QStringLiteral("1ª SÉRIE DO ENSINO MÉDIO")};
    // Valid choices are 0 to 4. Both -1 and 5 return the result as it came.
    if (opcao < 0 || opcao >= series.size())
        return resultado;
    // Any text other than the class council approval gets the plain approval wording, even one
    // that is no approval at all, so PedeAprovacao has to be asked first. Choice 1 ends the text
    // with "7º ANO DO ENSINO FUNDAMENTAL".
    return (resultado.toUpper() == AprovadoConselhoDeClasse ? AprovadoCClassePara : AprovadoPara) + series[opcao];
}

QByteArray BrancoTransparente(const QByteArray &dados)
{
    QImage img;
    if (dados.isEmpty() || !img.loadFromData(dados))
        return {};
    // This format stores a pixel as one 32-bit QRgb with an alpha byte. The cast of the scan line
    // below relies on that size, and without alpha there would be nothing to make transparent.
    img = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto *px = reinterpret_cast<QRgb *>(img.scanLine(y));
        // The mask leaves alpha out of the comparison, and only pure white matches: 0xffffff is
        // cleared, while a near white such as 0xfffefe stays visible.
        for (int x = 0; x < img.width(); ++x)
            if ((px[x] & 0x00ffffff) == 0x00ffffff)
                px[x] = 0;
    }
    QByteArray r;
    QBuffer buf(&r);
    buf.open(QIODevice::WriteOnly);
    // PNG keeps the alpha channel; a format without one, such as JPEG, would lose the transparency
    // just made.
    img.save(&buf, "PNG");
    return r;
}

AssinaturasBoletim AssinaturasDoBoletim(const QVariantMap &escola, bool digital, bool vice)
{
    AssinaturasBoletim a;
    // Both pictures stay empty, and the layout still prints the signature lines and names.
    if (!digital)
        return a;
    a.esquerda = BrancoTransparente(escola.value(QStringLiteral("as_secretario")).toByteArray());
    // Only the right-hand picture depends on 'vice'. A school record without the field gives an
    // empty array, which BrancoTransparente returns as empty.
    a.direita = BrancoTransparente(escola.value(vice ? QStringLiteral("as_subdiretor") : QStringLiteral("as_diretor"))
                                       .toByteArray());
    return a;
}

// Positions are given as x, y, width and height in millimetres: the 190 used across the page is
// the 210 of A4 less a margin of 10 on each side. Field names must match the keys
// MontaBoletimAluno writes.
std::unique_ptr<Relatorio> TF_RNota1(const QList<QVariantMap> &linhas, const QVariantMap &escola,
                                     const OpcoesBoletim &o)
{
    using Ambiente = Relatorio::Ambiente;
    auto r = LayoutNotas::novo(QStringLiteral("Boletim Escolar"), 7.5);
    r->margens(10, 8, 10, 8);
    // Holds the school record by reference, which is fine because it is used only while this
    // function runs. The colour functions further down are kept by the report and run later, so
    // they capture copies.
    const auto e = [&](const char *c) { return escola.value(QLatin1String(c)).toString(); };

    Relatorio::Grupo &g = r->grupo(QStringLiteral("Aluno"));
    Relatorio::Banda &cab = g.cabecalho();
    cab.imagem(QStringLiteral("logo"), escola.value(QStringLiteral("logo")).toByteArray(), {0, 0, 24, 22});
    cab.texto(QStringLiteral("Empresa"), e("Empresa"), {27, 0, 163, 6}).fonte(12, true);
    LayoutNotas::camposEscola(cab, escola,
                              {{"Cabecalho1", {27, 6, 163, 4}},
                               {"Cabecalho2", {27, 10, 163, 4}},
                               {"Rua", {27, 14, 60, 4}},
                               {"Bairro", {88, 14, 40, 4}},
                               {"Cidade", {129, 14, 45, 4}},
                               {"Estado", {175, 14, 15, 4}},
                               {"Cep", {35, 18, 22, 4}},
                               {"CGC", {70, 18, 40, 4}},
                               {"Telefone", {120, 18, 40, 4}}});
    cab.texto(QStringLiteral("lbCep"), QStringLiteral("CEP:"), {27, 18, 8, 4});
    cab.texto(QStringLiteral("lbCGC"), QStringLiteral("CNPJ nº"), {58, 18, 12, 4});
    cab.texto(QStringLiteral("lbTelefone"), QStringLiteral("Tel.:"), {112, 18, 8, 4});
    cab.texto(QStringLiteral("lbTitulo"), QStringLiteral("BOLETIM ESCOLAR"), {0, 24, 190, 7})
        .fonte(13, true)
        .alinha(Qt::AlignCenter);
    cab.texto(QStringLiteral("lbAno"), QStringLiteral("ANO:"), {160, 25, 10, 5}).negrito();
    cab.texto(QStringLiteral("Ano"), QString::number(o.ano), {170, 25, 20, 5}).negrito();
    cab.texto(QStringLiteral("lbAluno"), QStringLiteral("ALUNO:"), {0, 32, 14, 5}).negrito();
    cab.campo(QStringLiteral("Aluno"), QStringLiteral("Aluno"), {14, 32, 14, 5});
    cab.campo(QStringLiteral("Aluno1"), QStringLiteral("Aluno1"), {28, 32, 100, 5}).negrito();
    cab.texto(QStringLiteral("lbTurma"), QStringLiteral("TURMA:"), {0, 37, 14, 5}).negrito();
    cab.campo(QStringLiteral("Turma1"), QStringLiteral("Turma1"), {14, 37, 70, 5});
    cab.texto(QStringLiteral("lbSituacao"), QStringLiteral("SITUAÇÃO:"), {86, 37, 18, 5}).negrito();
    // A partial card prints the fixed partial text whatever 'situacao' holds, and is not red. On a
    // final card, red depends on the first five letters, "REPRO", in upper or lower case.
    const QString situacao = o.final ? o.situacao : BoletimParcial;
    const bool situacaoVermelha = o.final && o.situacao.left(5).toUpper() == QLatin1String("REPRO");
    cab.texto(QStringLiteral("Situacao"), situacao, {104, 37, 86, 5}).negrito().cor(CelulasImpressas::cor(situacaoVermelha));

    // column heads over two lines (three for the final columns)
    const double y0 = 43, xPeriodo = 44, lPeriodo = 18;
    cab.caixa(QStringLiteral("cxColunas"), {0, y0, 190, 12});
    cab.texto(QStringLiteral("lbDisciplina"), QStringLiteral("DISCIPLINA"), {1, y0 + 4, 43, 4}).negrito();
    for (int k = 0; k < 5; ++k) {
        const double x = xPeriodo + k * lPeriodo;
        cab.texto(campo("lbBimestre", k + 1), QStringLiteral("%1º BIMESTRE").arg(k + 1), {x, y0 + 1, lPeriodo, 4})
            .fonte(6, true)
            .alinha(Qt::AlignCenter);
        cab.texto(campo("lbNota", k + 1), QStringLiteral("NOTA"), {x, y0 + 6, 10, 4}).alinha(Qt::AlignCenter);
        cab.texto(campo("lbF", k + 1), QStringLiteral("F"), {x + 10, y0 + 6, 8, 4}).alinha(Qt::AlignCenter);
    }
    cab.texto(QStringLiteral("lbFinal"), QStringLiteral("FINAL"), {134, y0, 22, 4}).negrito().alinha(Qt::AlignCenter);
    cab.texto(QStringLiteral("lbProva"), QStringLiteral("PROVA"), {134, y0 + 4, 11, 4}).alinha(Qt::AlignCenter);
    cab.texto(QStringLiteral("lbProvaFinal"), QStringLiteral("FINAL"), {134, y0 + 8, 11, 4}).alinha(Qt::AlignCenter);
    cab.texto(QStringLiteral("lbMedia"), QStringLiteral("MÉDIA"), {145, y0 + 4, 11, 4}).alinha(Qt::AlignCenter);
    cab.texto(QStringLiteral("lbMediaFinal"), QStringLiteral("FINAL"), {145, y0 + 8, 11, 4}).alinha(Qt::AlignCenter);
    cab.texto(QStringLiteral("lbHoras"), QStringLiteral("HORAS"), {156, y0 + 2, 11, 4}).alinha(Qt::AlignCenter);
    cab.texto(QStringLiteral("lbAnual"), QStringLiteral("ANUAL"), {156, y0 + 6, 11, 4}).alinha(Qt::AlignCenter);
    cab.texto(QStringLiteral("lbFal"), QStringLiteral("FAL"), {167, y0 + 2, 10, 4}).alinha(Qt::AlignCenter);
    cab.texto(QStringLiteral("lbTas"), QStringLiteral("TAS"), {167, y0 + 6, 10, 4}).alinha(Qt::AlignCenter);
    // The box of the heads is 12 high, so 13 leaves a gap of 1 before the first subject.
    cab.altura(y0 + 13);

    // one line per subject
    Relatorio::Banda &det = r->detalhe();
    det.altura(4.5);
    det.campo(QStringLiteral("Diciplina1"), QStringLiteral("Diciplina1"), {1, 0, 43, 4.5});
    // Copied to locals so that the colour functions can capture plain numbers and do not depend on
    // 'o', which may be gone when the report is drawn.
    const int media = o.media, notaProvaFinal = o.notaProvaFinal;
    for (int k = 1; k <= 5; ++k) {
        const double x = xPeriodo + (k - 1) * lPeriodo;
        const QString numeroCampo = campo("NotaN", k);
        // The printed text can be "-" or "DISP", which has no value to compare, so the colour is
        // decided from the NotaN field of the same period.
        det.campo(campo("Nota", k), campo("Nota", k), {x, 0, 10, 4.5})
            .alinha(Qt::AlignCenter)
            .cor([numeroCampo, media](const Ambiente &a) {
                return CelulasImpressas::cor(CelulasImpressas::vermelhoPeriodo(centesimos(a.valor(numeroCampo)), media));
            });
        det.campo(campo("F", k), campo("F", k), {x + 10, 0, 8, 4.5}).alinha(Qt::AlignCenter);
    }
    // The exam is measured against its own pass mark, while the final average next to it is
    // measured against the general one.
    det.campo(QStringLiteral("ProvaFinal"), QStringLiteral("ProvaFinal"), {134, 0, 11, 4.5})
        .alinha(Qt::AlignCenter)
        .cor([notaProvaFinal](const Ambiente &a) {
            return CelulasImpressas::cor(
                CelulasImpressas::vermelhoFinal(centesimos(a.valor(QStringLiteral("ProvaFinalN"))), notaProvaFinal));
        });
    det.campo(QStringLiteral("MediaFinal"), QStringLiteral("MediaFinal"), {145, 0, 11, 4.5})
        .alinha(Qt::AlignCenter)
        .cor([media](const Ambiente &a) {
            return CelulasImpressas::cor(
                CelulasImpressas::vermelhoFinal(centesimos(a.valor(QStringLiteral("MediaFinalN"))), media));
        });
    det.campo(QStringLiteral("HorasAnual"), QStringLiteral("HorasAnual"), {156, 0, 11, 4.5}).alinha(Qt::AlignCenter);
    det.campo(QStringLiteral("Faltas"), QStringLiteral("Faltas"), {167, 0, 10, 4.5}).alinha(Qt::AlignCenter);
    // The column is 13 wide and takes only the first three letters, so "REPROVADO" prints as "REP"
    // and turns red. The full text stays in the row.
    det.calculo(QStringLiteral("Resultado"),
                [](const Ambiente &a) { return a.texto(QStringLiteral("Resultado")).left(3); }, {177, 0, 13, 4.5})
        .alinha(Qt::AlignCenter)
        .cor([](const Ambiente &a) {
            return CelulasImpressas::cor(a.texto(QStringLiteral("Resultado")).left(3).toUpper() == QLatin1String("REP"));
        });
    det.linha(QStringLiteral("lnDetalhe"), {0, 4.5, 190, 0});

    // signatures, date and legend
    Relatorio::Banda &rod = g.rodape();
    // The pictures run from 4 to 20, just above the signature lines at 21.
    rod.imagem(QStringLiteral("imgSecretario"), o.assinaturas.esquerda, {20, 4, 50, 16});
    rod.imagem(QStringLiteral("imgAssinante"), o.assinaturas.direita, {120, 4, 50, 16});
    rod.linha(QStringLiteral("lnSecretario"), {5, 21, 80, 0});
    rod.linha(QStringLiteral("lnAssinante"), {105, 21, 80, 0});
    rod.texto(QStringLiteral("lbSecretario"), QStringLiteral("Secretário(a)"), {5, 21.5, 80, 4}).alinha(Qt::AlignCenter);
    rod.texto(QStringLiteral("Secretario"), e("Secretario"), {5, 25.5, 80, 4}).negrito().alinha(Qt::AlignCenter);
    rod.texto(QStringLiteral("lbSecretarioRegN"), QStringLiteral("Registro:"), {5, 29.5, 20, 4});
    rod.texto(QStringLiteral("SecretarioRegN"), e("SecretarioRegN"), {25, 29.5, 60, 4});
    rod.texto(QStringLiteral("lbSecretarioAutN"), QStringLiteral("Autorização.:"), {5, 33.5, 20, 4});
    rod.texto(QStringLiteral("SecretarioAutN"), e("SecretarioAutN"), {25, 33.5, 60, 4});
    // 'vice' changes the label, name, registration and authorisation together. The picture was
    // chosen earlier by AssinaturasDoBoletim from its own argument, so both must get the same
    // value or the signature would not belong to the name.
    rod.texto(QStringLiteral("lbAssinante"), o.vice ? QStringLiteral("Vice-Diretor(a)") : QStringLiteral("Diretor(a)"),
              {105, 21.5, 80, 4})
        .alinha(Qt::AlignCenter);
    // These are keys of the school record, and map lookups respect case: "subdiretor" and
    // "Diretor" must be spelt as the record has them, or the line prints empty.
    rod.texto(QStringLiteral("Assinante"), e(o.vice ? "subdiretor" : "Diretor"), {105, 25.5, 80, 4})
        .negrito()
        .alinha(Qt::AlignCenter);
    rod.texto(QStringLiteral("lbAssinanteRegN"), QStringLiteral("Registro:"), {105, 29.5, 20, 4});
    rod.texto(QStringLiteral("AssinanteRegN"), e(o.vice ? "subdiretorregn" : "DiretorRegN"), {125, 29.5, 60, 4});
    rod.texto(QStringLiteral("lbAssinanteAutN"), QStringLiteral("Autorização.:"), {105, 33.5, 20, 4});
    rod.texto(QStringLiteral("AssinanteAutN"), e(o.vice ? "subdiretorautn" : "DiretorAutN"), {125, 33.5, 60, 4});
    rod.texto(QStringLiteral("lbDataEmissao"), QStringLiteral("DATA EMISSÃO:"), {5, 39, 24, 4}).negrito();
    rod.data(QStringLiteral("lbData"), {29, 39, 25, 4});
    rod.texto(QStringLiteral("lbLegenda"), QStringLiteral("Legenda: C.H - Carga Horária     F - Faltas"), {5, 44, 185, 4});
    rod.altura(49);

    r->dados(linhas);
    return r;
}
