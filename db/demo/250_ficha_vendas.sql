-- What the order form needs besides the catalogue, the customers and the plans: an architect who
-- receives an RT (Ctrl+Shift+R on the order form) and an accountant whose pass-through value is
-- offered as Comissão 3 (Ctrl+Shift+3 on the item form) for the customer Maria Aparecida Souza.
-- The counter customer a new order starts with is set in 230_configuracoes.sql, the product with
-- variants is the T-shirt of 220_pesquisa_produtos.sql, the kit and the service those of
-- 050_estoque.sql.
INSERT INTO pessoas (idPessoa, tipo, status, razaoSocial, nomeFantasia, cpfCnpj, cep, codPais, codCidade, bairro, logradouro,
  numero, tel, cel, email, dtCadastro, limiteCredito, pRT, vRepasse, tpCliente, tpVendedor, tpFuncionario, tpBeneficiario)
VALUES
  (60, 'F', 'A', 'Helena Prado Arquitetura', 'Helena Prado', '86288366757', '01310100', '1058', '3550308', 'Bela Vista',
   'Avenida Paulista', '1578', '1131415926', '11971828182', 'helena@pradoarq.example.com', '2024-03-01', 0, 3, 0, 'N', 'N', 'N',
   'S'),
  (61, 'J', 'A', 'Contabilidade Exata Ltda', 'Exata Contábil', '11222333000181', '13015000', '1058', '3509502', 'Cambuí',
   'Rua Coronel Quirino', '800', '1932511234', '', 'contato@exata.example.com', '2024-03-01', 0, 0, 15, 'N', 'N', 'N', 'N');

UPDATE pessoas SET idContador = 61 WHERE idPessoa = 2;

INSERT INTO id_contador (tabela, ultimo) VALUES ('pessoas', 61)
  ON DUPLICATE KEY UPDATE ultimo = GREATEST(ultimo, 61);
