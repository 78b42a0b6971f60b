#pragma once

// The garden slot machine. Node names, unique in the scene:
//
//   Canvas/Gachapon             GachaponManager
//   Canvas/GachaponPanel        the machine (hidden until opened)
//     GachaponChoice            TxtGachaCount, TxtGachaRecharge,
//                               TxtGachaGoldCount, TxtGachaGoldRecharge
//                               (each beside its Txt*Label),
//                               BtnGachaSpin, BtnGachaRecharge,
//                               BtnGachaGoldSpin, BtnGachaGoldRecharge,
//                               BtnGachaClose
//     GachaponAnim              Animator (Spin sets) and GachaponAnimEvent
//     GachaponRest              the normal machine at rest
//     GachaponGoldenAnim        Animator and GachaponAnimEvent
//     GachaponRecharge          TxtGachaRechargeMessage, BtnGachaRechargeYes,
//                               BtnGachaRechargeNo
//   MenuBox/BtnSlotMachine      opens the machine

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::economy {
class GachaponManager;
}

namespace bloomlet::scene {

economy::GachaponManager& BuildSlotMachinePanel(engine::Node& canvas, engine::Node* menuBox);

}  // namespace bloomlet::scene
