-- A few customers (the first is the counter customer) and the seller.
INSERT INTO pessoas (idPessoa, tipo, status, razaoSocial, nomeFantasia, cpfCnpj, rgIe, cep, codPais, codCidade,
  bairro, logradouro, numero, tel, cel, email, dtCadastro, limiteCredito, idPlanoVenda, idTabelaPreco, pDesconto,
  comissaoVenda, tpCliente, tpVendedor, tpFuncionario)
VALUES
  (1, 'F', 'A', 'Consumidor Final', 'Consumidor Final', '', '', '01002000', '1058', '3550308',
   'Centro', 'Rua Direita', 'S/N', '', '', '', '2024-01-02', 0, 1, 1, 0, 0, 'S', 'N', 'N'),
  (2, 'F', 'A', 'Maria Aparecida Souza', 'Maria Souza', '52998224725', '', '13015000', '1058', '3509502',
   'Cambuí', 'Rua Coronel Quirino', '455', '1932514477', '19991234567', 'maria.souza@exemplo.com.br', '2024-02-10',
   1500, 1, 1, 0, 0, 'S', 'N', 'N'),
  (3, 'J', 'A', 'Construtora Horizonte Ltda', 'Horizonte Obras', '04252011000110', '123456789110', '20040002', '1058',
   '3304557', 'Centro', 'Avenida Rio Branco', '1000', '2122334455', '21998765432', 'compras@horizonte.example.com',
   '2024-03-15', 20000, 2, 1, 5, 0, 'S', 'N', 'N'),
  (4, 'F', 'A', 'João Pedro Lima', 'João Lima', '11144477735', '', '01310100', '1058', '3550308',
   'Bela Vista', 'Avenida Paulista', '900', '1130304040', '11987654321', 'joao.lima@exemplo.com.br', '2024-04-20',
   800, 1, 1, 0, 0, 'S', 'N', 'N'),
  (10, 'F', 'A', 'Carlos Vendedor', 'Carlos', '39053344705', '', '01002000', '1058', '3550308',
   'Centro', 'Rua Direita', '120', '1133224455', '11955554444', 'carlos@casanuvora.com.br', '2024-01-02',
   0, 1, 1, 0, 2.5, 'N', 'S', 'S');

INSERT INTO id_contador (tabela, ultimo) VALUES ('pessoas', 10)
  ON DUPLICATE KEY UPDATE ultimo = GREATEST(ultimo, 10);
