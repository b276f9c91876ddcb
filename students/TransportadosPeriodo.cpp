/*
 * Builds the landscape report of the trips between two dates and shows it in the preview. Relacao
 * checks the period, runs the query, lays out the headings and detail fields from one column table
 * and then hands over the rows. It returns null when the period is refused, the query fails or no
 * trip is found, and the button passes that result straight to mostraPrevia.
 */
#include "TransportadosPeriodo.h"

#include "DadosListas.h"
#include "EditData.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "TextosListas.h"

#include <QLabel>

TF_TransportadosPeriodo::TF_TransportadosPeriodo(const QString &conexao, QWidget *pai)
    : TJanelaLista(QStringLiteral("F_TransportadosPeriodo"), QStringLiteral("Relação de transportes realizados no período"),
                   conexao, pai)
{
    EditInicio = new TXDBDateEdit(this);
    EditInicio->setObjectName(QStringLiteral("EditInicio"));
    EditFim = new TXDBDateEdit(this);
    EditFim->setObjectName(QStringLiteral("EditFim"));
    linha(QStringLiteral("Período"), {EditInicio, new QLabel(QStringLiteral("a"), this), EditFim});
    BtVisualizar = botao(QStringLiteral("Visualizar"), QStringLiteral("BtVisualizar"));
    BtFechar = botao(QStringLiteral("Fechar"), QStringLiteral("BtFechar"));
    connect(BtVisualizar, &QPushButton::clicked, this, &TF_TransportadosPeriodo::BtVisualizarClick);
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::close);
}

std::unique_ptr<Relatorio> TF_TransportadosPeriodo::Relacao()
{
    const QDate inicio = EditInicio->Data(), fim = EditFim->Data();
    if (!periodoValido(inicio, fim))
        return nullptr;
    // The left joins keep a trip whose plate or driver code has no match in its table; its
    // description or name is then blank. Both limits are inclusive, so the same date in both
    // fields lists the trips of that single day.
    auto q = DadosListas::consulta(
        conexao(),
        QStringLiteral("Select ttransporte.Data, ttransporte.Placa, ttransporte.RotaTransporte, ttransporte.Situacao, "
                       "ttransporte.AlunosT, tveiculos.Descricao as Veiculo, tmotoristas.Nome as NomeMotorista "
                       "from ttransporte left join tveiculos on tveiculos.Placa = ttransporte.Placa "
                       "left join tmotoristas on tmotoristas.Codigo = ttransporte.Motorista "
                       "Where Data>=:vdat and Data<=:vdet  order By Data, Placa"),
        {{QStringLiteral("vdat"), inicio}, {QStringLiteral("vdet"), fim}});
    // Failure is tested before emptiness, so a database error is reported as such and not as a
    // period without trips.
    if (!q->Active()) {
        Mensagens::erro(q->UltimoErro(), this);
        return nullptr;
    }
    if (q->IsEmpty()) {
        Mensagens::avisa(Relatorio::mensagemVazia(), this);
        return nullptr;
    }
    auto r = std::make_unique<Relatorio>(QStringLiteral("RELAÇÃO DE TRANSPORTES DE ALUNOS NO PERÍODO"));
    r->paisagem();
    r->escola(ListaImpressa::escola(db()), false);   // the school's header on the first page
    auto &t = r->titulo();
    t.texto(QStringLiteral("lbTitulo"), QStringLiteral("RELAÇÃO DE TRANSPORTES DE ALUNOS NO PERÍODO"), {0, 0, 0, 7})
        .fonte(12, true)
        .alinha(Qt::AlignCenter);
    t.texto(QStringLiteral("lbPeriodo"), QStringLiteral("Período: ") + EditInicio->text() + QStringLiteral(" a ") + EditFim->text(),
            {0, 8, 150, 5});
    struct Coluna
    {
        const char *titulo, *id;
        double x, largura;
    };
    // Each column starts one unit after the end of the one before: DATA fills 0 to 22 and
    // DESCRIÇÃO starts at 23. The last ends at 262 + 15 = 277. Widening one means moving all those
    // to its right. Except for "Sit", the id is also the name of the query column.
    static const Coluna colunas[] = {{"DATA", "Data", 0, 22},          {"DESCRIÇÃO", "Veiculo", 23, 55},
                                     {"PLACA", "Placa", 79, 20},       {"MOTORISTA", "NomeMotorista", 100, 65},
                                     {"ROTA", "RotaTransporte", 166, 80}, {"TA", "AlunosT", 247, 14},
                                     {"Sit", "Sit", 262, 15}};
    for (const Coluna &c : colunas) {
        const QString id = QLatin1String(c.id);
        t.texto(QStringLiteral("cab_") + id, QString::fromUtf8(c.titulo), {c.x, 15, c.largura, 5}).negrito();
        // "Sit" is not a column of the query. Its text is worked out for each row from Situacao,
        // and an ordinary field with this id would find nothing to read.
        if (id == QLatin1String("Sit"))
            r->detalhe().calculo(id, [](const Relatorio::Ambiente &a) -> QString {
                return TextosListas::situacaoTransporte(a.valor(QStringLiteral("Situacao")));
            }, {c.x, 0, c.largura, 5});
        else
            r->detalhe().campo(id, id, {c.x, 0, c.largura, 5});
    }
    // The headings start at 15 and are 5 high, so the rule at 20.5 runs just below them.
    t.linha(QStringLiteral("lnColunas"), {0, 20.5, r->larguraUtil(), 0});
    r->dados(*q);
    return r;
}

void TF_TransportadosPeriodo::BtVisualizarClick() { mostraPrevia(Relacao()); }
