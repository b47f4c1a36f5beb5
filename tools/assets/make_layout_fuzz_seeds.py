#!/usr/bin/python3
"""Writes the seed inputs of the layout and animations fuzzers: the bundle's own demo layout and
animation file (run make_demo_scene.py and make_animations.py first), and small documents that
reach the readers' corners. The layout seeds name the objects of the fuzzer's tree: root,
panel, sprite (a 100 x 50 mesh), line (a mesh box of no height), mover (animated) and bar.
Run from the repository root: /usr/bin/python3 tools/assets/make_layout_fuzz_seeds.py
"""
import os
import shutil

CORPUS = os.path.join("libs", "core", "fuzz", "corpus")
HUGE = "9" * 50

LAYOUT_SEEDS = {
    "every_rule.xml": """<Layout>
  <Object sceneObject="panel">
    <Portrait visible="true"><Size forceUniform="false"><Width percentage="80" max="200"/><Height percentage="50" max="90"/>
      <OriginalSize width="480" height="320"/></Size><Translation><X percentage="10"/><Y percentage="-20"/></Translation>
      <Rotation x="10" y="20" z="90"/></Portrait>
    <Landscape visible="false"/>
    <Default><Size><Height percentage="30"/></Size></Default>
  </Object>
  <Object sceneObject="sprite"><Default><Size><Width percentage="10"/></Size><Translation><X percentage="50"/></Translation></Default></Object>
  <Object sceneObject="line"><Default><Size forceUniform="true"><Width percentage="100"/><Height percentage="100"/></Size></Default></Object>
  <Object sceneObject="mover"><Landscape><Translation><Y percentage="62"/></Translation></Landscape></Object>
  <Object sceneObject="bar"><Default><Size><Width percentage="100"/></Size></Default><Default><Rotation z="45"/></Default></Object>
</Layout>
""",
    "zero_reference.xml": """<Layout>
  <Object sceneObject="panel"><Default><Size><OriginalSize height="320"/><Width percentage="100"/><Height percentage="100"/></Size></Default></Object>
  <Object sceneObject="line"><Default><Size forceUniform="false"><Height percentage="100"/></Size></Default></Object>
  <Object sceneObject="root"><Default><Size><OriginalSize width="0.00001" height="0.00001"/><Width percentage="100"/></Size></Default></Object>
</Layout>
""",
    "huge_numbers.xml": """<Layout>
  <Object sceneObject="sprite"><Default><Size><Width percentage="{0}" max="{0}"/><OriginalSize width="{0}"/></Size>
    <Translation><X percentage="{0}"/><Y percentage="-{0}"/></Translation><Rotation z="{0}"/></Default></Object>
  <Object sceneObject="mover"><Portrait><Translation><X percentage="99999999999999999999999999999999"/></Translation></Portrait></Object>
</Layout>
""".format(
        HUGE
    ),
    "foreign_root.xml": '<Scene><Object sceneObject="panel"><Default visible="false"/></Object></Scene>\n',
}

ANIMATION_SEEDS = {
    "speeds.xml": """<Animations>
  <Animation name="zero" speed="0"><Translation x="5" time="1"/></Animation>
  <Animation name="negative" speed="-3"><Scale xyx="2" time="2"/></Animation>
  <Animation name="tiny" speed="0.0000001"><Rotation z="90" time="1"/></Animation>
  <Animation><Translation/><Translation/></Animation>
  <Animation name="zero"/>
</Animations>
""",
    "huge_keys.xml": """<Animations>
  <Animation name="far"><Translation x="{0}" time="1"/><Translation x="-999999999" time="2" tween="elastic" easeMode="easeInOut"/>
    <Translation x="999999999" time="3" tween="back"/><Scale y="{0}"/><Rotation z="{0}" time="{0}"/><Scale time="-5"/></Animation>
</Animations>
""".format(
        HUGE
    ),
    "tweens.xml": """<Animations>
  <Animation name="all"><Translation time="0" tween="Quad" easeMode="EaseOut"/><Translation time="0.5" x="1" tween="zero"/>
    <Translation time="0.5" y="3" tween="one"/><Scale time="0.25" xyx="0" tween="quint" easeMode="easeInOut"/>
    <Rotation time="0.1" x="180" y="180" z="180" tween="cubic"/><Rotation time="0.2" x="-180" tween="quart" easeMode="easeOut"/></Animation>
</Animations>
""",
}


def write(folder, seeds):
    os.makedirs(folder, exist_ok=True)
    for name, text in seeds.items():
        with open(os.path.join(folder, name), "w") as out:
            out.write(text)


def main():
    write(os.path.join(CORPUS, "layout"), LAYOUT_SEEDS)
    shutil.copyfile(os.path.join("res", "scenes", "demo_layout.xml"), os.path.join(CORPUS, "layout", "demo_layout.xml"))
    write(os.path.join(CORPUS, "animations"), ANIMATION_SEEDS)
    shutil.copyfile(os.path.join("res", "animations", "ui.xml"), os.path.join(CORPUS, "animations", "ui.xml"))


if __name__ == "__main__":
    main()
