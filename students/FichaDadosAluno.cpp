/*
 * Reads one student's row, turns it into a map of printable values and lays out a detail band
 * whose fields name those values by column. The band is drawn from top to bottom with a running y
 * shared by two lambdas, one for headings and one for rows of captions and values. The map goes to
 * the report last, as its single record.
 */
#include "FichaDadosAluno.h"

#include "Comando.h"
#include "ListaImpressa.h"

#include <QDate>
#include <QSqlDatabase>

namespace TF_R5 {

namespace {

struct Linha
{
    const char *rotulo;
    const char *coluna;
    double x;
};

} // namespace

std::unique_ptr<Relatorio> DadosAluno(const QSqlDatabase &db, const QString &codigo, const QString &turma, QString *erro)
{
    Comando q(db, QSql::LowPrecisionDouble);
    if (!q.linha(QStringLiteral("Select * From taluno Where taluno.Codigo =:Aluno1 "),
                 {{QStringLiteral("Aluno1"), codigo}})) {
        // Reached when the query fails and also when no student has the code, so a null result
        // alone does not say which.
        q.passaErro(erro);
        return nullptr;
    }
    QVariantMap aluno;
    const QVariantMap lido = q.registro();
    for (auto it = lido.cbegin(); it != lido.cend(); ++it) {
        const QVariant &v = it.value();
        // Dates become text here so that they print as dd/MM/yyyy; an empty date gives an empty
        // string. The photo is left out of the map.
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
            aluno.insert(it.key(), v.toDate().toString(QStringLiteral("dd/MM/yyyy")));
        else if (it.key() != QLatin1String("foto"))
            aluno.insert(it.key(), v);
    }
    // Inserted after the copy, so the caller's class replaces any value the row has under the same
    // key.
    aluno.insert(QStringLiteral("Turma"), turma);

    auto r = ListaImpressa::nova(QStringLiteral("DADOS DO ALUNO"), db);
    Relatorio::Banda &b = r->detalhe();
    // the captions' dots line up in a typewriter font
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPointSizeF(8.5);
    double y = 2;
    const double alturaLinha = 5.5;
    auto secao = [&](const char *id, const char *t) {
        y += 2;
        b.texto(QLatin1String(id), QString::fromUtf8(t), {0, y, 80, 5}).fonte(10, true);
        y += 6;
    };
    // a row of captions, each with its value up to the next caption (or the margin)
    auto linha = [&](std::initializer_list<Linha> itens) {
        // The caption whose value is still open: its width depends on where the next caption
        // starts, so each item is drawn one step late.
        const Linha *ant = nullptr;
        auto fecha = [&](double fim) {
            const QString rotulo = QString::fromUtf8(ant->rotulo);
            // Estimated width, 1.85 per character of the typewriter font: a 20-character caption
            // takes 37, so with the next caption at 100 its value runs from 38 to 99.
            const double wr = rotulo.size() * 1.85;
            b.texto(QStringLiteral("lb") + QLatin1String(ant->coluna), rotulo, {ant->x, y, wr, 5}).fonte(mono);
            b.campo(QLatin1String(ant->coluna), QLatin1String(ant->coluna), {ant->x + wr + 1, y, fim - ant->x - wr - 2, 5})
                .negrito();
        };
        for (const Linha &l : itens) {
            if (ant)
                fecha(l.x);
            ant = &l;
        }
        // The last item runs to the right margin. The list must hold at least one item, as fecha
        // reads ant.
        fecha(190);
        y += alturaLinha;
    };

    secao("lbDadosAluno", "Dados do Aluno:");
    // Written out because one caption serves two fields; 37 is the same 20 * 1.85 that linha would
    // compute.
    b.texto(QStringLiteral("lbCodigo"), QStringLiteral("Matrícula / Aluno..:"), {0, y, 37, 5}).fonte(mono);
    b.campo(QStringLiteral("Codigo"), QStringLiteral("Codigo"), {38, y, 14, 5}).negrito();
    b.texto(QStringLiteral("lbTraco"), QStringLiteral("-"), {52, y, 3, 5});
    b.campo(QStringLiteral("Aluno"), QStringLiteral("Aluno"), {56, y, 134, 5}).negrito();
    y += alturaLinha;
    linha({{"Data de Nascimento.:", "DataNasc", 0}, {"Religião.....:", "Religiao", 100}});
    linha({{"Nacionalidade......:", "Nacionalidade", 0}, {"Naturalidade.:", "Naturalidade", 100}, {"Sexo.:", "Sexo", 165}});
    linha({{"Endereço...........:", "Endereco", 0}});
    linha({{"Bairro.............:", "Bairro", 0}, {"Cidade.......:", "Cidade", 100}, {"Estado.:", "Estado", 165}});
    linha({{"Telefone...........:", "Telefone", 0}, {"Localização..:", "Localizacao", 100}});
    linha({{"E-mail.............:", "Email", 0}, {"Turma........:", "Turma", 100}});
    // The columns are spelled out since they follow no common pattern: the father's telephone is
    // TelTrabalho, the mother's MaeTelTrabalho.
    const struct
    {
        const char *id, *titulo, *nome, *rotuloNome;
        const char *nacionalidade, *naturalidade, *profissao, *telefone, *endereco;
    } pessoas[] = {
        {"lbDadosPai", "Dados do Pai:", "Pai", "Nome do Pai........:", "PaiNacionalidade", "PaiNaturalidade", "PaiProfissao",
         "TelTrabalho", "EnderecoTrabalho"},
        {"lbDadosMae", "Dados da Mãe:", "Mae", "Nome da Mãe........:", "MaeNacionalidade", "MaeNaturalidade", "MaeProfissao",
         "MaeTelTrabalho", "MaeEndTrabalho"},
        {"lbDadosResponsavel", "Dados do Responsável:", "Responsavel", "Nome do Responsável:", "RespNacionalidade",
         "RespNaturalidade", "RespProfissao", "RespTelTrabalho", "RespEndTrabalho"},
    };
    for (const auto &p : pessoas) {
        secao(p.id, p.titulo);
        linha({{p.rotuloNome, p.nome, 0}});
        linha({{"Nacionalidade......:", p.nacionalidade, 0}, {"Naturalidade.:", p.naturalidade, 100}});
        linha({{"Profissão..........:", p.profissao, 0}, {"Telefone.....:", p.telefone, 100}});
        linha({{"Endereço Trabalho..:", p.endereco, 0}});
    }
    secao("lbObservacoes", "Observações:");
    b.campo(QStringLiteral("Observacoes"), QStringLiteral("Observacoes"), {0, y, 190, 5}).estica();
    y += 6;
    // y now holds the sum of all the steps, so the height can only be set here, after the last
    // row.
    b.altura(y);
    r->dados(QList<QVariantMap>{aluno});
    return r;
}

} // namespace TF_R5
