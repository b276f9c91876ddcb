/*
 * Shows the programs' messages and questions, or hands them to a replacement function. The four
 * public calls differ only in the Tipo they pass to mostra, which asks the interceptor first and
 * builds a QMessageBox only when there is none. Gravador installs itself as that interceptor for
 * its lifetime.
 */
#include "Mensagens.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace Mensagens {

namespace {

// Returns a reference to the single shared function, so defineInterceptador can assign through it.
Interceptador &interceptador()
{
    static Interceptador f;
    return f;
}

QString tituloApp()
{
    const QString t = QApplication::applicationDisplayName();
    return t.isEmpty() ? QApplication::applicationName() : t;
}

bool mostra(Tipo tipo, const QString &texto, QWidget *pai)
{
    if (interceptador())
        return interceptador()(tipo, texto);
    QMessageBox caixa(pai);
    caixa.setWindowTitle(tituloApp());
    caixa.setText(texto);
    switch (tipo) {
    case Tipo::Informacao:
        caixa.setIcon(QMessageBox::Information);
        break;
    case Tipo::Aviso:
        caixa.setIcon(QMessageBox::Warning);
        break;
    case Tipo::Erro:
        caixa.setIcon(QMessageBox::Critical);
        break;
    case Tipo::Pergunta:
        caixa.setIcon(QMessageBox::Question);
        break;
    }
    if (tipo != Tipo::Pergunta) {
        caixa.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        caixa.exec();
        return true;
    }
    QPushButton *sim = caixa.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
    QPushButton *nao = caixa.addButton(QStringLiteral("Não"), QMessageBox::NoRole);
    // Enter answers "Sim"; Escape or closing the box answers "Não".
    caixa.setDefaultButton(sim);
    caixa.setEscapeButton(nao);
    caixa.exec();
    return caixa.clickedButton() == sim;
}

} // namespace

void informa(const QString &texto, QWidget *pai) { mostra(Tipo::Informacao, texto, pai); }
void avisa(const QString &texto, QWidget *pai) { mostra(Tipo::Aviso, texto, pai); }
void erro(const QString &texto, QWidget *pai) { mostra(Tipo::Erro, texto, pai); }
bool pergunta(const QString &texto, QWidget *pai) { return mostra(Tipo::Pergunta, texto, pai); }

// An empty function brings the real boxes back, since mostra tests it before calling.
void defineInterceptador(Interceptador f) { interceptador() = std::move(f); }

Gravador::Gravador(bool respostaPadrao) : m_padrao(respostaPadrao)
{
    // The function keeps a pointer to this object, so the destructor has to remove it. A second
    // Gravador takes the place of the first.
    defineInterceptador([this](Tipo t, const QString &texto) {
        m_textos.append(texto);
        m_tipos.append(t);
        if (t != Tipo::Pergunta)
            return true;
        // After responde({true, false}) two questions get true and false, and later ones get
        // m_padrao.
        return m_respostas.isEmpty() ? m_padrao : m_respostas.takeFirst();
    });
}

Gravador::~Gravador() { defineInterceptador(nullptr); }

// Adds to the end of the queue; limpa does not empty it.
void Gravador::responde(std::initializer_list<bool> respostas)
{
    for (bool r : respostas)
        m_respostas.append(r);
}

} // namespace Mensagens
