#pragma once

#include <memory>

class TFDConnection;

// The edition whose sections the shift reports add.
enum TSistemaOrigem { soTodos = 0, soNuvoCHEF = 1, soNuvoPosto = 2 };

// The single cash-register object. Every query of its operations runs on the connection given
// to the first GetInstance.
class TControleCaixa {
public:
    // The single object, created on the first call without touching the database: a connection
    // given on that call becomes the object's connection; later calls ignore the argument.
    // Without a connection it raises "TControleCaixa.GetInstance: TControleCaixa.PrivateCreate:
    // Informe o conector para o controle do caixa".
    static TControleCaixa &GetInstance(TFDConnection *conetor);
    static void DeleteInstance();

    virtual ~TControleCaixa();
    TControleCaixa(const TControleCaixa &) = delete;
    TControleCaixa &operator=(const TControleCaixa &) = delete;

    TFDConnection &Conexao() const { return *fConexao; }

protected:
    // Only GetInstance creates the object (a direct construction does not compile).
    explicit TControleCaixa(TFDConnection &conexao);

    TSistemaOrigem SistemaOrigem = soTodos;
    // Set by the constructor: opening and closing a shift commit the connection themselves.
    bool fCommit = true;

private:
    static TControleCaixa *PrivateCreate();
    TFDConnection *fConexao;
};
