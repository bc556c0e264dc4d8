#pragma once

// Seven sparks gather over the field; then the portrait zooms in, the
// affected army's sheets flash bright and new soldiers join its empty
// places, up to the general's soldiers at the start of the war.

#include <cstdint>
#include <memory>

#include "effects/effect_table.h"
#include "effects/portrait_spell/defence_spell_effect.h"
#include "effects/portrait_spell/muster_spark.h"

namespace effects {

class MusterEffect : public DefenceSpellEffect {
 public:
  static constexpr int kSparks = 7;

  MusterEffect() : DefenceSpellEffect(3) {}

  int Init(battle::BattleScene* battle) override;
  int DrawRow(platform::Surface* surface, int row) override;
  int Tick() override;
  // Changes nothing; always 1.
  int ApplyRow(int row, battle::BattleScene* battle) override;
  int Release() override;

  // The soldiers the muster adds, once, when the flash starts; the number
  // added.
  int AddSoldiers();

  std::unique_ptr<MusterSpark> sparks[8];
  EffectArt sparkArt;
  engine::SurfacePtr brightSheets[5];
  int phase = 0;  // 1 gathering, 2 flashing, 3 done
  uint32_t lastSpark = 0;
  uint32_t flashStart = 0;
  int flashOn = 0;
  EffectSound sound17, sound09, sound12;

 protected:
  void Apply() override {}

 private:
  void MakeBrightSheets();
  // The bright sheets into the army's tinted slots (releasing what the
  // battle kept there), or back out of them.
  void ShowBright(bool on);

  bool brightShown_ = false;
};

battle::SpecialMoveEffect* MakeMusterEffect(const MoveBinding& binding);

}  // namespace effects
