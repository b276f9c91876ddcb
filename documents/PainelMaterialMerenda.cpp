/*
 * Turns the state of a TF_Certificado window into a request and hands it to the sheet builders.
 * The handlers liga connects keep the route edit and the "Sem Rota" items in step, so pedido can
 * take the route from the edit alone. Each click handler builds a fresh request, rereads the page
 * head, and passes any message through mostra before handing the report to its caller.
 */
#include "PainelMaterialMerenda.h"

#include "Certificado.h"
#include "Consulta.h"
#include "Contexto.h"
#include "Mensagens.h"
#include "Relatorio.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

using namespace PlanilhaMaterialMerenda;

namespace PainelMaterialMerenda {

namespace {

// The "Sem Rota" item that matches the route edit checked, or none.
void marcaSemRota(TF_Certificado *j)
{
    const int i = int(TextosSemRota.indexOf(j->Edit1->text()));
    // An exclusive QButtonGroup will not let its checked button be unchecked, so exclusivity is
    // lifted while the marks are rewritten. A text outside TextosSemRota gives i = -1, which
    // leaves the items unchecked.
    j->RadioGroup6->setExclusive(false);
    for (QAbstractButton *b : j->RadioGroup6->buttons())
        b->setChecked(j->RadioGroup6->id(b) == i);
    j->RadioGroup6->setExclusive(true);
}

std::unique_ptr<Relatorio> mostra(TF_Certificado &j, std::unique_ptr<Relatorio> r, const QString &mensagem, bool erro)
{
    if (!mensagem.isEmpty()) {
        if (erro)
            Mensagens::erro(mensagem, &j);
        else
            Mensagens::informa(mensagem, &j);
    }
    return r;
}

} // namespace

void liga(TF_Certificado *j)
{
    QObject::connect(j->CheckBox2, &QCheckBox::toggled, j, [j](bool porRota) {
        j->BitBtn3->setVisible(!porRota);
        j->Panel6->setVisible(porRota);
    });
    // idClicked comes from the user's clicks and not from setChecked, so marcaSemRota can move the
    // mark without the route edit being overwritten.
    QObject::connect(j->RadioGroup6, &QButtonGroup::idClicked, j,
                     [j](int id) { j->Edit1->setText(TextosSemRota.value(id)); });
    QObject::connect(j->SpeedButton4, &QToolButton::clicked, j, [j] {
        PedidoConsulta p;
        p.modo = ModoConsulta::Rotas;
        p.atual = j->Edit1->text();
        j->Edit1->setText(AbreConsulta(p));
        marcaSemRota(j);
    });
}

Pedido pedido(const TF_Certificado &j)
{
    Pedido p;
    p.tipo = j.RadioGroup5->checkedId() == 1 ? Tipo::Merenda : Tipo::Material;
    p.etapa = j.LMDSpinEdit1->value();
    // checkedId is -1 when nothing is chosen; the floor of 0 turns that into the first Sexo value
    // instead of an invalid one.
    p.sexo = Sexo(std::max(0, j.RadioGroup8->checkedId()));
    p.modalidade = j.RadioGroup9->checkedId() < 0 ? Modalidade::Geral : Modalidade(j.RadioGroup9->checkedId());
    p.ano = Contexto().AnoBase;
    p.turma = j.turmaEscolhida();
    p.nomeTurma = j.Edit3->text();
    p.rota = j.Edit1->text();
    return p;
}

std::unique_ptr<Relatorio> BitBtn3Click(TF_Certificado &j)
{
    QString mensagem;
    bool erro = false;
    auto r = daTurma(j.db(), pedido(j), cabecalhoEntregue(), &mensagem, &erro);
    return mostra(j, std::move(r), mensagem, erro);
}

std::unique_ptr<Relatorio> BitBtn5Click(TF_Certificado &j)
{
    QString mensagem;
    bool erro = false;
    auto r = daRota(j.db(), pedido(j), cabecalhoEntregue(), &mensagem, &erro);
    return mostra(j, std::move(r), mensagem, erro);
}

} // namespace PainelMaterialMerenda
